/*
 * Builds, inverts and applies matrices that multiply column vectors. The w appended to a vector
 * decides whether the translation column counts: 1 for points, 0 for directions.
 */
#include "engine/math/Matrix.h"

#include <cmath>
#include <glm/matrix.hpp>

namespace salvo {

Matrix4x4 Matrix::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
  // Columns are the rotated, scaled axes; the last column is the position.
  Matrix4x4 m(1.0f);
  m[0] = Vector4(rot * Vec3::right * scale.x, 0.0f);
  m[1] = Vector4(rot * Vec3::up * scale.y, 0.0f);
  m[2] = Vector4(rot * Vec3::forward * scale.z, 0.0f);
  m[3] = Vector4(pos, 1.0f);
  return m;
}

Matrix4x4 Matrix::Inverse(const Matrix4x4& m) {
  const float det = glm::determinant(m);
  // NaN compares unequal to zero, so a NaN or infinite determinant needs the separate finite test.
  if (det == 0.0f || !std::isfinite(det))
    return Matrix4x4(0.0f);
  return glm::inverse(m);
}

Vector3 Matrix::MultiplyPoint(const Matrix4x4& m, Vector3 p) {
  const Vector4 r = m * Vector4(p, 1.0f);
  return Vector3(r) / r.w;
}

Vector3 Matrix::MultiplyPoint3x4(const Matrix4x4& m, Vector3 p) {
  return Vector3(m * Vector4(p, 1.0f));
}

Vector3 Matrix::MultiplyVector(const Matrix4x4& m, Vector3 v) {
  return Vector3(m * Vector4(v, 0.0f));
}

}  // namespace salvo
