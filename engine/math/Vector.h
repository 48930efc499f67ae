#pragma once
// Vector and matrix types of the engine (GLM) and the vector helpers gameplay code uses.
// Space is left-handed: x right, y up, z forward, in metres.
#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/Mathf.h"

namespace salvo {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
// Column-major, as GLM: m[column][row]; points are column vectors (m * p).
using Matrix4x4 = glm::mat4;

// A constant direction that reads both as a value (Vec3::up * 2.0f) and as a call
// (Vec3::up()); it is a Vector3 in every other respect.
struct Vec3Constant : Vector3 {
  constexpr Vec3Constant(float cx, float cy, float cz) : Vector3(cx, cy, cz) {}
  constexpr Vector3 operator()() const { return *this; }
};

class Vec3 {
 public:
  static constexpr Vec3Constant zero{0.0f, 0.0f, 0.0f};
  static constexpr Vec3Constant one{1.0f, 1.0f, 1.0f};
  static constexpr Vec3Constant up{0.0f, 1.0f, 0.0f};
  static constexpr Vec3Constant down{0.0f, -1.0f, 0.0f};
  static constexpr Vec3Constant forward{0.0f, 0.0f, 1.0f};
  static constexpr Vec3Constant back{0.0f, 0.0f, -1.0f};
  static constexpr Vec3Constant right{1.0f, 0.0f, 0.0f};
  static constexpr Vec3Constant left{-1.0f, 0.0f, 0.0f};

  // Vectors no longer than this have no direction: Normalized gives zero for them.
  static constexpr float kNormalizeEpsilon = 1e-5f;

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float SqrMagnitude(Vector3 v) { return Dot(v, v); }
  static float Magnitude(Vector3 v) { return std::sqrt(Dot(v, v)); }
  static float Distance(Vector3 a, Vector3 b) { return Magnitude(b - a); }
  // Componentwise product.
  static Vector3 Scale(Vector3 a, Vector3 b) { return a * b; }
  // Unit vector along v, or zero when v is no longer than kNormalizeEpsilon.
  static Vector3 Normalized(Vector3 v);
  // True when a and b are at most eps apart.
  static bool ApproximatelyEqual(Vector3 a, Vector3 b, float eps = 1e-5f) {
    return SqrMagnitude(b - a) <= eps * eps;
  }

  // t clamped to 0..1.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  // Turns a towards b (the short way) while interpolating the length; t clamped to 0..1.
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  // Moves current in a straight line towards target by at most maxDistanceDelta metres.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  // Vector spring as Mathf::SmoothDamp; maxSpeed caps the speed in metres per second.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = Mathf::kInfinity);

  // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
  static float Angle(Vector3 a, Vector3 b);
  // Angle(from, to) signed as the turn about axis: positive when AngleAxis(angle, axis)
  // turns from towards to, so SignedAngle(forward, right, up) = 90. Parallel vectors read
  // as positive.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

  // v projected onto the line along onNormal (need not be unit); zero for a zero normal.
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  // v with its component along planeNormal removed.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  // v shortened to at most maxLength.
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
};

}  // namespace salvo
