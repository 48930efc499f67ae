/*
 * Stores a box's local centre and size, marks the shape changed after each write, and describes it
 * as a ColliderShape.
 */
#include "engine/physics/BoxCollider.h"

namespace salvo {

void BoxCollider::SetCenter(Vector3 center) {
  center_ = center;
  MarkShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
  size_ = size;
  MarkShapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::kBox;
  s.center = center_;
  s.size = size_;
  return s;
}

}  // namespace salvo
