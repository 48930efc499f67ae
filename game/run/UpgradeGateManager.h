#pragma once
// The pictures upgrade gates show: one per gun level, for missiles and for torpedoes.
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/core/ManagerAccess.h"

namespace salvo {

class UpgradeGateManager : public Component, public ManagerAccess<UpgradeGateManager> {
 public:
  static inline ClassWide<Ref<UpgradeGateManager>> instance;
  // Null when the scene has none; Get() (ManagerAccess) asserts instead.
  static UpgradeGateManager* Find() { return instance->get(); }

  std::vector<Sprite> missileLevelBasedSprites;
  std::vector<Sprite> torpidoLevelBasedSprites;

  void Awake() override { instance = Ref<UpgradeGateManager>(this); }
};

}  // namespace salvo
