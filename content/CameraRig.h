#pragma once
// Designer content of the cameras: the real camera with its brain, director and per-layer
// culling, and every virtual camera the director switches between.
namespace salvo {

class CameraManager;
class Transform;

class CameraRig {
 public:
  // How far the camera's track follower runs ahead of the player's, metres; both move at
  // the same speed, so the player camera frames the formation from the follower.
  static constexpr float kFollowerLead = 13.7f;

  // Builds the rig at the scene root. camFollower is the camera's track follower, player
  // the player's (the formation rides on it). Returns the director.
  static CameraManager* Build(Transform* camFollower, Transform* player);
};

}  // namespace salvo
