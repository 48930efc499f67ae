/*
 * Keeps a capsule's local measurements. Each setter stores its value and then marks the shape
 * changed, even when the value is the same as before.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Assert.h"

namespace salvo {

void CapsuleCollider::SetCenter(Vector3 center) {
  center_ = center;
  MarkShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  SALVO_ASSERT(axis >= 0 && axis <= 2, "capsule direction must be 0, 1 or 2");
  direction_ = axis;
  MarkShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  // Fields a capsule has no use for, such as size and vertices, keep their ColliderShape defaults.
  ColliderShape s;
  s.kind = ColliderShape::Kind::kCapsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

}  // namespace salvo
