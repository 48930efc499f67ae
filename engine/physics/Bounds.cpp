/*
 * Tests points and boxes against an axis-aligned box one axis at a time, counting the faces as
 * part of the box.
 */
#include "engine/physics/Bounds.h"

#include <glm/common.hpp>

namespace salvo {

bool Bounds::Contains(Vector3 point) const {
  const Vector3 lo = min(), hi = max();
  return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x &&
         point.y <= hi.y && point.z <= hi.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
  return glm::clamp(point, min(), max());
}

bool Bounds::Intersects(const Bounds& other) const {
  // Half sizes 1 and 2 on an axis still meet at a centre distance of 3.
  const Vector3 d = glm::abs(center - other.center);
  const Vector3 e = extents + other.extents;
  return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

}  // namespace salvo
