#include "engine/vcam/VirtualCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/vcam/VirtualCameras.h"

namespace salvo {
namespace {

// ln(100): after the damping time, 1 % of a change is left.
constexpr float kDampingRate = 4.60517f;

// The exact response of a first-order lag over one step whose goal moved in a straight
// line from `previousGoal` to `goal` during it. Taking a fixed fraction per frame instead
// would lag more at low frame rates; this gives the same path at any rate.
struct Lag {
  float keep = 0.f;   // share of the old gap left after the step
  float trail = 0.f;  // share of the goal's own move still to make up
  Lag(float damping, float deltaTime) {
    if (damping <= 0.f || deltaTime <= 0.f) {
      // No damping snaps; no time moves nothing (the goal's move is made up later).
      keep = damping <= 0.f ? 0.f : 1.f;
      trail = keep;
      return;
    }
    const float x = kDampingRate * deltaTime / damping;
    keep = std::exp(-x);
    trail = (1.f - keep) / x;
  }
  template <class T>
  T Apply(const T& current, const T& previousGoal, const T& goal) const {
    return goal - (previousGoal - current) * keep - (goal - previousGoal) * trail;
  }
};

// As Lag::Apply for angles in degrees, going the short way round; result in (-180, 180].
float LagAngle(const Lag& lag, float current, float previousGoal, float goal) {
  const float from = current + Mathf::DeltaAngle(current, previousGoal);
  const float to = from + Mathf::DeltaAngle(previousGoal, goal);
  return Mathf::DeltaAngle(0.f, lag.Apply(current, from, to));
}

Quaternion FollowFrame(const Transform& target, FollowSpace space) {
  switch (space) {
    case FollowSpace::kWorld:
      return Quaternion::identity();
    case FollowSpace::kTargetWithWorldUp: {
      Vector3 heading = target.forward();
      heading.y = 0.f;
      return Quaternion::LookRotation(heading);
    }
    case FollowSpace::kTarget:
      return target.rotation();
  }
  return Quaternion::identity();
}

}  // namespace

CameraState VirtualCamera::State() const {
  // UpdateState writes the computed pose to the transform, so the transform is the state.
  return CameraState{transform()->position(), transform()->rotation(), lens};
}

void VirtualCamera::OnEnable() {
  positionValid_ = false;
  aimValid_ = false;
  VirtualCameras::Add(this);
}

void VirtualCamera::OnDisable() {
  VirtualCameras::Remove(this);
}

void VirtualCamera::UpdateState(float deltaTime) {
  const Vector3 position = UpdatePosition(deltaTime);
  UpdateRotation(position, deltaTime);
}

Vector3 VirtualCamera::UpdatePosition(float deltaTime) {
  const Transform* target = follow.get();
  if (target == nullptr) {
    positionValid_ = false;
    return transform()->position();
  }
  const Vector3 goal = target->position() + FollowFrame(*target, followSpace) * followOffset;
  position_ =
      positionValid_ ? Lag(followDamping, deltaTime).Apply(position_, goalPosition_, goal) : goal;
  goalPosition_ = goal;
  positionValid_ = true;
  transform()->SetPosition(position_);
  return position_;
}

void VirtualCamera::UpdateRotation(const Vector3& position, float deltaTime) {
  const Transform* target = lookAt.get();
  if (target == nullptr) {
    aimValid_ = false;
    return;
  }
  const Vector3 aim = target->position() + target->rotation() * trackedObjectOffset;
  const Vector3 d = aim - position;
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  if (flat + std::abs(d.y) < Vec3::kNormalizeEpsilon)
    return;  // on the aim point: no direction to turn to
  const float goalYaw = std::atan2(d.x, d.z) * Mathf::kRad2Deg;
  const float goalPitch = std::atan2(d.y, flat) * Mathf::kRad2Deg;
  if (aimValid_) {
    yaw_ = LagAngle(Lag(horizontalDamping, deltaTime), yaw_, goalYaw_, goalYaw);
    pitch_ = Lag(verticalDamping, deltaTime).Apply(pitch_, goalPitch_, goalPitch);
  } else {
    yaw_ = goalYaw;
    pitch_ = goalPitch;
  }
  goalYaw_ = goalYaw;
  goalPitch_ = goalPitch;
  aimValid_ = true;
  // Euler x turns forward down, so looking up is a negative x.
  transform()->SetRotation(Quaternion::Euler(-pitch_, yaw_, 0.f));
}

}  // namespace salvo
