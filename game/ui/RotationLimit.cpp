/*
 * Clamps a body's turn away from its starting rotation: FixedUpdate computes targetRotation and
 * LateUpdate hands it to the body.
 */
#include "game/ui/RotationLimit.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

namespace salvo {

namespace {
float Signed(float degrees) {
  // Maps 350 to -10. Without this, a limit of 30 would clamp 350 to 30 and swing a slight negative
  // tilt to the opposite side.
  return degrees > 180.f ? degrees - 360.f : degrees;
}
}  // namespace

void RotationLimit::Start() {
  initialRotation = transform()->rotation();
  targetRotation = initialRotation;
  rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
}

Vector3 RotationLimit::LimitedAngles(const Quaternion& relative) const {
  const Vector3 euler = relative.eulerAngles();
  Vector3 angles(Signed(euler.x), Signed(euler.y), Signed(euler.z));
  const bool limits[3] = {limitX, limitY, limitZ};
  for (int axis = 0; axis < 3; ++axis) {
    if (limits[axis])
      angles[axis] = Mathf::Clamp(angles[axis], -maxRotation, maxRotation);
  }
  return angles;
}

void RotationLimit::FixedUpdate() {
  const Quaternion current = rb ? rb->rotation() : transform()->rotation();
  // The angles are limited relative to the start, then turned back into world rotation by
  // multiplying initialRotation on the left.
  targetRotation = initialRotation *
                   Quaternion::Euler(LimitedAngles(Quaternion::Inverse(initialRotation) * current));
}

void RotationLimit::LateUpdate() {
  if (rb)
    rb->MoveRotation(targetRotation);
}

}  // namespace salvo
