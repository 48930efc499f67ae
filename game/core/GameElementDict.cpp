/*
 * Keeps one object reference per mission kind; lookup goes through find, so asking for an absent
 * kind adds no entry.
 */
#include "game/core/GameElementDict.h"

#include "engine/core/GameObject.h"

namespace salvo {

void GameElementDict::Set(MissionType type, GameObject* root) {
  entries_[type] = Ref<GameObject>(root);
}

GameObject* GameElementDict::Get(MissionType type) const {
  const auto it = entries_.find(type);
  return it != entries_.end() ? it->second.get() : nullptr;
}

}  // namespace salvo
