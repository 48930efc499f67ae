#pragma once
// An axis-aligned box in world space (a collider's bounds), in metres.
#include "engine/math/Vector.h"

namespace salvo {

struct Bounds {
  Vector3 center{0.f};
  Vector3 extents{0.f};  // half the size on each axis

  Bounds() = default;
  Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(Vector3 min, Vector3 max) {
    return Bounds((min + max) * 0.5f, max - min);
  }

  Vector3 size() const { return extents * 2.f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  // True when the point lies inside or on the box.
  bool Contains(Vector3 point) const;
  // The point of the box nearest to `point` (the point itself when inside).
  Vector3 ClosestPoint(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
};

}  // namespace salvo
