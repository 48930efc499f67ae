#pragma once
// Fires the collected missiles at the target. For now only the hand-over of the missiles
// when the strike opens.
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/run/MissileParent.h"

namespace salvo {

class PlayerShooter : public Component {
 public:
  static inline ClassWide<Ref<PlayerShooter>> instance;

  // Missiles sent per accepted press (at least 1), and the presses the remaining missiles
  // still allow (SetTargetCount).
  int missilePerTarget = 1;
  int targetCount = 0;
  std::vector<Ref<MissileParent>> allMissiles;
  // Whether OnGetMissileFromParentFinished ran; the volleys come with the strike.
  bool handOverFinished = false;

  void Awake() override { instance = Ref<PlayerShooter>(this); }

  void GetMissileFromParent(MissileParent* missile) { allMissiles.emplace_back(missile); }
  void OnGetMissileFromParentFinished() { handOverFinished = true; }
  // targetCount = allMissiles / missilePerTarget, rounded up.
  void SetTargetCount() {
    const int perTarget = missilePerTarget < 1 ? 1 : missilePerTarget;
    const int count = static_cast<int>(allMissiles.size());
    targetCount = (count + perTarget - 1) / perTarget;
  }
};

}  // namespace salvo
