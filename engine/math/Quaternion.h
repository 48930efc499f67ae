#pragma once
// Rotations as unit quaternions, written (x, y, z, w).
//
// Conventions: left-handed space (x right, y up, z forward); Euler angles are degrees
// applied about z, then x, then y, so Euler(x, y, z) = AngleAxis(y, up) * AngleAxis(x,
// right) * AngleAxis(z, forward). With these, Euler(0, 90, 0) turns forward (0, 0, 1) to
// right (1, 0, 0), Euler(90, 0, 0) turns forward to down and Euler(0, 0, 90) turns right
// to up. q and -q are the same rotation.
#include <glm/ext/quaternion_float.hpp>

#include "engine/math/Vector.h"

namespace salvo {

struct Quaternion {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float qx, float qy, float qz, float qw) : x(qx), y(qy), z(qz), w(qw) {}

  static constexpr Quaternion identity() { return {}; }

  // Rotation from Euler angles in degrees (any value; 450 is 90).
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(Vector3 degrees);
  // Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) is this
  // rotation. At the poles (x = 90 or 270) y and z turn about the same axis; the whole
  // turn is then given to y and z reads 0.
  Vector3 eulerAngles() const;

  // Rotation by degrees about axis (need not be unit; identity for a zero axis).
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation whose z axis is forward and whose y axis lies in the plane of forward and up
  // (x = normalize(cross(up, forward))). Identity for a zero forward; when forward is
  // parallel to up, the smallest turn of (0, 0, 1) onto forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = {0.0f, 1.0f, 0.0f});
  // Smallest rotation turning the direction from onto the direction to (identity if
  // either is zero; some half turn when they are opposite).
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Rotation part of a matrix whose upper 3x3 is a rotation, possibly scaled per axis.
  static Quaternion FromRotationMatrix(const Matrix4x4& m);

  // Spherical interpolation along the shorter arc; t clamped to 0..1.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalised linear interpolation along the shorter arc; t clamped to 0..1. Cheaper
  // than Slerp; the speed is not constant over t.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  // Turns from towards to by at most maxDegreesDelta, never past to.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

  // The opposite rotation (also correct for a quaternion that is not unit).
  static Quaternion Inverse(Quaternion q);
  // Angle in degrees, 0..180, of the rotation that takes a to b.
  static float Angle(Quaternion a, Quaternion b);
  static float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Unit length copy; identity for a (near) zero quaternion.
  Quaternion normalized() const;

  glm::quat ToGlm() const { return glm::quat(w, x, y, z); }
  static Quaternion FromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
};

// Composition: (a * b) * v == a * (b * v), so b is applied first.
Quaternion operator*(Quaternion a, Quaternion b);
// v rotated by q (q is taken to be unit).
Vector3 operator*(Quaternion q, Vector3 v);
// Exact componentwise equality; use ApproximatelyEqual to compare rotations.
constexpr bool operator==(Quaternion a, Quaternion b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
// True when a and b are within eps componentwise as rotations, so that q and -q match.
bool ApproximatelyEqual(Quaternion a, Quaternion b, float eps = 1e-5f);

}  // namespace salvo
