#pragma once
// Fires the collected missiles at the target. For now only the hand-over of the missiles
// when the strike opens.
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/run/MissileParent.h"

namespace salvo {

class PlayerShooter : public Component {
 public:
  static inline ClassWide<Ref<PlayerShooter>> instance;

  std::vector<Ref<MissileParent>> allMissiles;
  // Raised with the missile group once it is in place in front of the camera.
  Event<Transform*> OnVisualPositioningEnded;
  // Whether OnGetMissileFromParentFinished ran; the volleys come with the strike.
  bool handOverFinished = false;

  PlayerShooter() {
    OnVisualPositioningEnded.AddListener([](Transform*) {});
  }
  void Awake() override { instance = Ref<PlayerShooter>(this); }

  void GetMissileFromParent(MissileParent* missile) { allMissiles.emplace_back(missile); }
  void OnGetMissileFromParentFinished() { handOverFinished = true; }
  void SetTargetCount() {}
};

}  // namespace salvo
