#pragma once
// The first-person boat player. For now only what the flow controller calls.
#include "engine/core/Ref.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/SceneDependentSingleton.h"

namespace salvo {

class FPSPlayerManager : public SceneDependentSingleton<FPSPlayerManager> {
 public:
  Ref<SplineFollower> splineFollower;
  // Set by MoveForward and OnFPSGameFinished; the boat's movement comes with the boat mode.
  bool movingForward = false;
  bool finished = false;

  void MoveForward() { movingForward = true; }
  void OnFPSGameFinished() { finished = true; }
};

}  // namespace salvo
