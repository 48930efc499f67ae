/*
 * Vector operations that need square roots, trigonometry or rotations. Slerp takes its turn from
 * Quaternion, whose functions in turn rely on Normalized here. SmoothDamp keeps its state between
 * frames in the caller's velocity, so the same variable must be passed each time.
 */
#include "engine/math/Vector.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"

namespace salvo {

Vector3 Vec3::Normalized(Vector3 v) {
  const float length = Magnitude(v);
  // The result is exactly zero when there is no usable direction; Quaternion's functions compare
  // against that zero to detect it.
  return length > kNormalizeEpsilon ? v / length : Vector3(0.0f);
}

Vector3 Vec3::Slerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  const float lengthA = Magnitude(a);
  const float lengthB = Magnitude(b);
  // Without both directions there is nothing to turn; just blend.
  if (lengthA <= kNormalizeEpsilon || lengthB <= kNormalizeEpsilon)
    return LerpUnclamped(a, b, t);
  const Vector3 dirA = a / lengthA;
  const Quaternion fullTurn = Quaternion::FromToRotation(dirA, b / lengthB);
  const Quaternion turn = Quaternion::SlerpUnclamped(Quaternion::identity(), fullTurn, t);
  // Direction and length are blended separately: from (2, 0, 0) to (0, 4, 0) at t = 0.5 the turn
  // is 45 degrees and the length 3.
  return (turn * dirA) * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vec3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  const Vector3 toTarget = target - current;
  const float sqrDistance = SqrMagnitude(toTarget);
  // Squaring drops the sign, so a negative delta is kept out of the distance test and steps away
  // from target. The zero test prevents a division by zero below.
  if (sqrDistance == 0.0f ||
      (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + toTarget * (maxDistanceDelta / std::sqrt(sqrDistance));
}

Vector3 Vec3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                         float deltaTime, float maxSpeed) {
  // A paused frame must not divide by zero below and poison the caller's velocity.
  if (!(deltaTime > 0.0f))
    return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const Vector3 originalTarget = target;
  // Limiting the length of the whole offset, not each component, caps the speed without bending
  // the path.
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;

  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  // From 0 towards 10 at rest, with smoothTime 1 and deltaTime 0.5, decay is about 0.368, so
  // output is about 2.63 and velocity 7.37.
  Vector3 output = target + (change + temp) * decay;

  // Never pass the target: land on it and stop there.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = Vector3(0.0f);
  }
  return output;
}

float Vec3::Angle(Vector3 a, Vector3 b) {
  // atan2 keeps full precision near 0 and 180 degrees, where acos of the dot does not.
  return std::atan2(Magnitude(Cross(a, b)), Dot(a, b)) * Mathf::kRad2Deg;
}

float Vec3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // Sign(0) is 1, so parallel or opposite vectors, or an axis perpendicular to their cross
  // product, give a non-negative angle.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vec3::Project(Vector3 v, Vector3 onNormal) {
  const float sqrLength = SqrMagnitude(onNormal);
  if (sqrLength < 1e-15f)
    return Vector3(0.0f);
  // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) scales
  // it by 6 / 4, giving (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vec3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
  return v - Project(v, planeNormal);
}

Vector3 Vec3::ClampMagnitude(Vector3 v, float maxLength) {
  const float sqrLength = SqrMagnitude(v);
  if (sqrLength <= maxLength * maxLength)
    return v;
  return v * (maxLength / std::sqrt(sqrLength));
}

}  // namespace salvo
