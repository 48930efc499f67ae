/*
 * Stores a local centre and radius, marks the shape changed after either is set, and builds a
 * sphere description on request.
 */
#include "engine/physics/SphereCollider.h"

namespace salvo {

void SphereCollider::SetCenter(Vector3 center) {
  center_ = center;
  MarkShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::kSphere;
  s.center = center_;
  s.radius = radius_;
  return s;
}

}  // namespace salvo
