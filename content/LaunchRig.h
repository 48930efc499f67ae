#pragma once
// The launch sets at the start of a run, under the player's track follower: for air runs a
// rocket on its pad with the lift-off timeline, whose closing signal starts the run; for
// torpedo runs the launcher tube the torpedo slides out of. The mission kind switches on its
// set (the flow controller's per-kind mechanics).
#include "engine/math/Vector.h"

namespace salvo {

class GameManager;
class PlayerManager;

class LaunchRig {
 public:
  // Seconds of the lift-off, and when the camera goes back to the player.
  static constexpr float kLiftOffSeconds = 2.2f;
  static constexpr float kToPlayerCamSeconds = 1.2f;
  // Where the air pad and the torpedo tube stand from the formation's start, metres, in the
  // frame of the player's track follower (the opening cameras look at them).
  static constexpr Vector3 kPad{-2.5f, -5.f, -7.f};
  static constexpr Vector3 kTube{0.f, -0.35f, -3.f};

  static void Build(PlayerManager* player, GameManager* game);
};

}  // namespace salvo
