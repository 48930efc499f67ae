#pragma once
// An enemy unit of a first-person level's wave. For now only what the game flow tells it
// when the player fails.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/spline/SplineFollower.h"

namespace salvo {

class Boat : public Component {
 public:
  // Seconds the unit takes to slow to a stop once the player failed.
  static constexpr float kStopSeconds = 0.3f;

  bool isMovingWithSpline = true;  // the unit follows a path
  Ref<SplineFollower> follower;    // created at run time on the unit

  // Slows a path-following unit to a stop and ends its chase of the player
  // ("BoatFollowUpdate").
  void OnPlayerFailed();
};

}  // namespace salvo
