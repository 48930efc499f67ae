#pragma once
// 4x4 affine transforms: building them from position, rotation and scale, inverting them
// and applying them to points and directions.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace salvo {

class Matrix {
 public:
  // Translation * rotation * scale: scales first, then rotates, then moves to pos.
  static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
  // The inverse of m, or the zero matrix when m is singular (for example an object
  // scaled to zero), so that no NaN leaks into the scene.
  static Matrix4x4 Inverse(const Matrix4x4& m);

  // m * (p, 1) divided by the resulting w (projections); w must not be 0.
  static Vector3 MultiplyPoint(const Matrix4x4& m, Vector3 p);
  // m * (p, 1) for affine matrices, without the division by w.
  static Vector3 MultiplyPoint3x4(const Matrix4x4& m, Vector3 p);
  // m * (v, 0): rotates and scales a direction, ignoring translation.
  static Vector3 MultiplyVector(const Matrix4x4& m, Vector3 v);
};

}  // namespace salvo
