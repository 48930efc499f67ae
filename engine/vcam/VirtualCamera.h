#pragma once
// A virtual camera: a candidate pose and lens for the real camera. The brain on the real
// camera (VirtualCameraBrain) shows the enabled virtual camera of highest priority and
// blends when that changes. Each frame, in the camera-brain stage, every enabled virtual
// camera works out its state and writes its pose to its own transform:
//  - with a follow target it sits at the target plus `followOffset` (in `followSpace`),
//    reaching a new place in about `followDamping` seconds;
//  - with a look-at target it turns to the target's point plus `trackedObjectOffset` (in
//    the target's own axes), turning in about `horizontalDamping` (yaw) and
//    `verticalDamping` (pitch) seconds;
//  - without them it keeps the pose of its transform (a fixed shot, or a camera carried by
//    a parent such as a first-person pivot).
// Damping is an exponential lag that leaves 1 % of a change after the damping time, the
// same at any frame rate; 0 snaps. Offsets, priority and damping may change at any time
// (tweens drive them).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace salvo {

// What the brain writes to the real camera's lens (the same fields as Camera).
struct LensSettings {
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
};

// A pose and lens, as a virtual camera computes it or a blend mixes two of them.
struct CameraState {
  Vector3 position{0.f};
  Quaternion rotation;
  LensSettings lens;
};

// The axes the follow offset is measured in.
enum class FollowSpace {
  kWorld,              // world axes: the camera keeps its bearing whatever the target does
  kTargetWithWorldUp,  // the target's heading only: a chase camera that ignores pitch and roll
  kTarget,             // the target's full rotation
};

class VirtualCamera : public Component {
 public:
  // The brain shows the enabled camera with the highest priority; of equals, the one
  // enabled last.
  int priority = 10;

  Ref<Transform> follow;
  // From the follow target to the camera, metres, e.g. (0, 4.4, -5.4): above and behind.
  Vector3 followOffset{0.f, 0.f, -10.f};
  FollowSpace followSpace = FollowSpace::kTargetWithWorldUp;
  // Seconds to catch up with the follow point (typical 0..1); 0 snaps.
  float followDamping = 1.f;

  Ref<Transform> lookAt;
  // Added to the look-at target's position in its own axes (rotation, not scale), e.g.
  // (0, 0, 9.4) aims ahead of it.
  Vector3 trackedObjectOffset{0.f};
  // Seconds to turn onto the aim point, about the vertical (yaw) and sideways (pitch);
  // typical 0..1, 0 snaps.
  float horizontalDamping = 0.5f;
  float verticalDamping = 0.5f;

  LensSettings lens;

  // The pose and lens to show: the transform's pose, which the camera-brain stage sets
  // from the targets, and `lens`.
  CameraState State() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class VirtualCameras;
  // Computes this frame's state, `deltaTime` seconds after the last one.
  void UpdateState(float deltaTime);
  Vector3 UpdatePosition(float deltaTime);
  void UpdateRotation(const Vector3& position, float deltaTime);

  // Damping state: last frame's goals and aim angles; false forces a snap.
  bool positionValid_ = false;
  bool aimValid_ = false;
  Vector3 position_{0.f};
  Vector3 goalPosition_{0.f};
  float yaw_ = 0.f, pitch_ = 0.f;
  float goalYaw_ = 0.f, goalPitch_ = 0.f;
};

}  // namespace salvo
