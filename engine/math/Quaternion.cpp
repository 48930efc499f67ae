#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace salvo {
namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kDegToRadD = kPiD / 180.0;
constexpr double kRadToDegD = 180.0 / kPiD;
// Below this cos(x) the Euler decomposition is at a pole: y and z turn about the same
// axis and a float quaternion cannot tell them apart, so z is read as 0.
constexpr double kPoleCos = 1e-4;

// Double precision working copy, so chains of products and trigonometry keep the float
// result exact to the last bit or two.
struct Q {
  double x, y, z, w;
};

Q ToD(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
Quaternion ToF(const Q& q) {
  return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
          static_cast<float>(q.w)};
}

double DotD(const Q& a, const Q& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Q Mul(const Q& a, const Q& b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Unit copy, or identity when q is (near) zero and has no meaningful direction.
Q Normalize(const Q& q) {
  const double length = std::sqrt(DotD(q, q));
  if (length < 1e-6)
    return {0.0, 0.0, 0.0, 1.0};
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// Half of an angle in degrees, in radians; the angle is first reduced to (-360, 360)
// so that large inputs (720 + 30) keep their precision.
double HalfAngle(float degrees) {
  return std::fmod(static_cast<double>(degrees), 360.0) * kDegToRadD * 0.5;
}

// Angle in radians to degrees in [0, 360), never 360 itself after rounding to float.
float Wrap360(double radians) {
  double degrees = std::fmod(radians * kRadToDegD, 360.0);
  if (degrees < 0.0)
    degrees += 360.0;
  const float result = static_cast<float>(degrees);
  return (result >= 360.0f || result <= 0.0f) ? 0.0f : result;
}

Q SlerpD(Q a, Q b, double t) {
  a = Normalize(a);
  b = Normalize(b);
  double cosAngle = DotD(a, b);
  if (cosAngle < 0.0) {  // the shorter arc goes to -b
    b = {-b.x, -b.y, -b.z, -b.w};
    cosAngle = -cosAngle;
  }
  double wa, wb;
  if (cosAngle > 1.0 - 1e-7) {
    // Nearly the same rotation: sin(angle) would vanish; a straight blend is exact enough.
    wa = 1.0 - t;
    wb = t;
  } else {
    const double angle = std::acos(cosAngle);
    const double sinAngle = std::sin(angle);
    wa = std::sin((1.0 - t) * angle) / sinAngle;
    wb = std::sin(t * angle) / sinAngle;
  }
  return Normalize(
      {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  const double hx = HalfAngle(xDegrees), hy = HalfAngle(yDegrees), hz = HalfAngle(zDegrees);
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  // qy * qx * qz expanded.
  return ToF({cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
              cy * cx * cz + sy * sx * sz});
}

Quaternion Quaternion::Euler(Vector3 degrees) {
  return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 Quaternion::eulerAngles() const {
  const Q q = Normalize(ToD(*this));
  // The rotation matrix R = Ry * Rx * Rz has row 1 = (cos x sin z, cos x cos z, -sin x)
  // and column 2 = (sin y cos x, -sin x, cos y cos x).
  const double r10 = 2.0 * (q.x * q.y + q.w * q.z);
  const double r11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
  const double sinX = 2.0 * (q.w * q.x - q.y * q.z);
  const double cosX = std::sqrt(r10 * r10 + r11 * r11);
  if (cosX < kPoleCos) {
    // Pole: R = Ry(y - z * sin x) * Rx(+-90); give the whole turn to y.
    const double r00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    const double r20 = 2.0 * (q.x * q.z - q.w * q.y);
    const double angleX = sinX > 0.0 ? kPiD / 2.0 : -kPiD / 2.0;
    return {Wrap360(angleX), Wrap360(std::atan2(-r20, r00)), 0.0f};
  }
  const double r02 = 2.0 * (q.x * q.z + q.w * q.y);
  const double r22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
  return {Wrap360(std::atan2(sinX, cosX)), Wrap360(std::atan2(r02, r22)),
          Wrap360(std::atan2(r10, r11))};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 unit = Vec3::Normalized(axis);
  if (unit == Vector3(0.0f))
    return identity();
  const double half = HalfAngle(degrees);
  const double s = std::sin(half);
  return ToF({unit.x * s, unit.y * s, unit.z * s, std::cos(half)});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 zAxis = Vec3::Normalized(forward);
  if (zAxis == Vector3(0.0f))
    return identity();
  const Vector3 xAxis = Vec3::Normalized(Vec3::Cross(Vec3::Normalized(up), zAxis));
  // Forward along up (or no up): no plane to take the roll from.
  if (xAxis == Vector3(0.0f))
    return FromToRotation(Vec3::forward, zAxis);
  const Vector3 yAxis = Vec3::Cross(zAxis, xAxis);
  Matrix4x4 m(1.0f);
  m[0] = Vector4(xAxis, 0.0f);
  m[1] = Vector4(yAxis, 0.0f);
  m[2] = Vector4(zAxis, 0.0f);
  return FromRotationMatrix(m);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = Vec3::Normalized(from);
  const Vector3 b = Vec3::Normalized(to);
  if (a == Vector3(0.0f) || b == Vector3(0.0f))
    return identity();
  const double cosAngle = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
                          static_cast<double>(a.z) * b.z;
  if (cosAngle < -1.0 + 1e-6) {
    // Opposite: half turn about any axis perpendicular to from.
    Vector3 axis = Vec3::Cross(a, Vec3::right);
    if (Vec3::SqrMagnitude(axis) < 1e-6f)
      axis = Vec3::Cross(a, Vec3::up);
    axis = Vec3::Normalized(axis);
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  // (cross, 1 + cos) is the rotation by the angle between them at twice its size.
  const Q q{static_cast<double>(a.y) * b.z - static_cast<double>(a.z) * b.y,
            static_cast<double>(a.z) * b.x - static_cast<double>(a.x) * b.z,
            static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x, 1.0 + cosAngle};
  return ToF(Normalize(q));
}

Quaternion Quaternion::FromRotationMatrix(const Matrix4x4& m) {
  // Unit columns; r[row][column] in double.
  double r[3][3];
  for (int c = 0; c < 3; ++c) {
    const Vector3 column = Vec3::Normalized(Vector3(m[c]));
    if (column == Vector3(0.0f))
      return identity();
    for (int row = 0; row < 3; ++row)
      r[row][c] = column[row];
  }
  // Take the square root of the largest of 4w^2, 4x^2, 4y^2, 4z^2 for stability.
  const double trace = r[0][0] + r[1][1] + r[2][2];
  Q q;
  if (trace > 0.0) {
    const double s = 2.0 * std::sqrt(1.0 + trace);  // 4w
    q = {(r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s, 0.25 * s};
  } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
    const double s = 2.0 * std::sqrt(1.0 + r[0][0] - r[1][1] - r[2][2]);  // 4x
    q = {0.25 * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
  } else if (r[1][1] > r[2][2]) {
    const double s = 2.0 * std::sqrt(1.0 + r[1][1] - r[0][0] - r[2][2]);  // 4y
    q = {(r[0][1] + r[1][0]) / s, 0.25 * s, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
  } else {
    const double s = 2.0 * std::sqrt(1.0 + r[2][2] - r[0][0] - r[1][1]);  // 4z
    q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25 * s, (r[1][0] - r[0][1]) / s};
  }
  return ToF(Normalize(q));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  return ToF(SlerpD(ToD(a), ToD(b), t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  const Q qa = ToD(a), qb = ToD(b);
  const double wa = 1.0 - t;
  const double wb = DotD(qa, qb) < 0.0 ? -t : t;  // shorter arc
  return ToF(Normalize({wa * qa.x + wb * qb.x, wa * qa.y + wb * qb.y, wa * qa.z + wb * qb.z,
                        wa * qa.w + wb * qb.w}));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle <= maxDegreesDelta)
    return to;
  return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Inverse(Quaternion q) {
  const double lengthSq = DotD(ToD(q), ToD(q));
  if (lengthSq < 1e-12)
    return identity();
  return ToF({-q.x / lengthSq, -q.y / lengthSq, -q.z / lengthSq, q.w / lengthSq});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const Q qa = Normalize(ToD(a));
  const Q relative = Mul({-qa.x, -qa.y, -qa.z, qa.w}, Normalize(ToD(b)));
  const double sinHalf =
      std::sqrt(relative.x * relative.x + relative.y * relative.y + relative.z * relative.z);
  // atan2 keeps precision for tiny angles, where 2 * acos(w) loses it.
  return static_cast<float>(2.0 * std::atan2(sinHalf, std::abs(relative.w)) * kRadToDegD);
}

Quaternion Quaternion::normalized() const {
  return ToF(Normalize(ToD(*this)));
}

Quaternion operator*(Quaternion a, Quaternion b) {
  return ToF(Mul(ToD(a), ToD(b)));
}

Vector3 operator*(Quaternion q, Vector3 v) {
  // v + 2w (u x v) + 2 u x (u x v), with u the vector part of q.
  const Vector3 u(q.x, q.y, q.z);
  const Vector3 t = 2.0f * Vec3::Cross(u, v);
  return v + q.w * t + Vec3::Cross(u, t);
}

bool ApproximatelyEqual(Quaternion a, Quaternion b, float eps) {
  const auto near = [eps](float p, float q) { return std::abs(p - q) <= eps; };
  const bool same = near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z) && near(a.w, b.w);
  const bool opposite = near(a.x, -b.x) && near(a.y, -b.y) && near(a.z, -b.z) && near(a.w, -b.w);
  return same || opposite;
}

}  // namespace salvo
