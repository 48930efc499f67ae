#pragma once
// An axis-aligned box: a mesh's extent in its own space, a renderer's in the world.
#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"

namespace salvo {

struct Bounds {
  Vector3 center{0.f};
  Vector3 extents{0.f};  // half the size along each axis

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.f; }
  static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }
  // The box that holds this box after the affine transform m (it may grow when rotated).
  Bounds Transformed(const Matrix4x4& m) const;
};

}  // namespace salvo
