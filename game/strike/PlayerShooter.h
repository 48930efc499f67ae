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

  std::vector<Ref<MissileParent>> allMissiles;
  // Whether OnGetMissileFromParentFinished ran; the volleys come with the strike.
  bool handOverFinished = false;

  void Awake() override { instance = Ref<PlayerShooter>(this); }

  void GetMissileFromParent(MissileParent* missile) { allMissiles.emplace_back(missile); }
  void OnGetMissileFromParentFinished() { handOverFinished = true; }
  void SetTargetCount() {}
};

}  // namespace salvo
