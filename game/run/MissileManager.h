#pragma once
// The missile formation. For now only what the flow controller reads and switches.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/SceneDependentSingleton.h"
#include "game/run/MissileParent.h"

namespace salvo {

class MissileManager : public SceneDependentSingleton<MissileManager> {
 public:
  // The main missile, always open, and the clones around it.
  Ref<MissileParent> mainMissile;
  std::vector<Ref<MissileParent>> clonedMissiles;
  // The formation's count, the main missile included.
  int openedMissiles = 1;
  // The missile counter display.
  Ref<GameObject> missileUI;
};

}  // namespace salvo
