#pragma once
// The launch sets at the start of a run, under the player's track follower: for air runs a
// rocket on its pad with the lift-off timeline, whose closing signal starts the run; for
// torpedo runs the launcher tube the torpedo slides out of. The mission kind switches on its
// set (the flow controller's per-kind mechanics).
namespace salvo {

class GameManager;
class PlayerManager;

class LaunchRig {
 public:
  // Seconds of the lift-off, and when the camera goes back to the player.
  static constexpr float kLiftOffSeconds = 2.2f;
  static constexpr float kToPlayerCamSeconds = 1.2f;

  static void Build(PlayerManager* player, GameManager* game);
};

}  // namespace salvo
