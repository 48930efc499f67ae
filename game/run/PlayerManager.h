#pragma once
// The player's run along the track. For now only what the loaders and the flow controller
// use: the two track followers and the hand-over calls.
#include "engine/core/Ref.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/SceneDependentSingleton.h"

namespace salvo {

class PlayerManager : public SceneDependentSingleton<PlayerManager> {
 public:
  // The player's follower, which carries the formation, and the camera's.
  Ref<SplineFollower> splineFollower;
  Ref<SplineFollower> camFollower;

  // Warm-up launches started while the loading screen stays up; the launch itself comes
  // with the run.
  int fakeStartHolds = 0;

  // The track exists and both followers follow it.
  void OnSplineAssigned() {}
  // The warm-up launch behind a held loading screen.
  void FakeStartButtonHold() { ++fakeStartHolds; }
};

}  // namespace salvo
