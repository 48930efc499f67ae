#pragma once
// Points in front of the player's camera where enemy missiles aimed at the player explode.
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/ManagerAccess.h"

namespace salvo {

class EndGamerCamHelper : public Component, public ManagerAccess<EndGamerCamHelper> {
 public:
  static inline ClassWide<Ref<EndGamerCamHelper>> instance;
  // Null when the scene has none; Get() (ManagerAccess) asserts instead.
  static EndGamerCamHelper* Find() { return instance->get(); }

  Ref<Transform> explosionPosesParent;  // designer value; nothing depends on it
  std::vector<Ref<Transform>> explosionPoses;

  void Awake() override { instance = Ref<EndGamerCamHelper>(this); }
};

}  // namespace salvo
