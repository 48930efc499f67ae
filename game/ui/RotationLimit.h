#pragma once
// Keeps a rigid body's rotation within maxRotation degrees of where it started, per chosen
// axis (hanging props, turrets knocked about by explosions).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace salvo {

class Rigidbody;

class RotationLimit : public Component {
 public:
  float maxRotation = 30.f;  // degrees either way
  bool limitX = false;
  bool limitY = false;
  bool limitZ = false;
  // The world rotation at start-up, and the limited rotation the body is moved to.
  Quaternion initialRotation;
  Quaternion targetRotation;
  Ref<Rigidbody> rb;

  void Start() override;
  // Each physics step: targetRotation = the current rotation with its limited axes clamped.
  void FixedUpdate() override;
  // After animation: the body is moved to targetRotation.
  void LateUpdate() override;

  // Euler angles of `relative` (a rotation from initialRotation), each signed in
  // (-180, 180] degrees, with the limited axes clamped to [-maxRotation, maxRotation].
  Vector3 LimitedAngles(const Quaternion& relative) const;
};

}  // namespace salvo
