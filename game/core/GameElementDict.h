#pragma once
// Designer map from mission kind to the root of the scene objects only that kind uses.
#include <map>

#include "engine/core/Ref.h"
#include "game/core/MissionType.h"

namespace salvo {

class GameObject;

class GameElementDict {
 public:
  // Sets (or replaces) the root of a kind's objects.
  void Set(MissionType type, GameObject* root);
  // The root of the kind's objects; null when the kind has none or it was destroyed.
  GameObject* Get(MissionType type) const;

 private:
  std::map<MissionType, Ref<GameObject>> entries_;
};

}  // namespace salvo
