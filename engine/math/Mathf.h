#pragma once
// Scalar helpers used by gameplay and engine code alike: clamping, interpolation,
// angle arithmetic in degrees and critically damped smoothing.
#include <limits>

namespace salvo {

class Mathf {
 public:
  static constexpr float kPi = 3.14159265358979f;
  static constexpr float kDeg2Rad = kPi / 180.0f;
  static constexpr float kRad2Deg = 180.0f / kPi;
  // Tolerance for comparing floats of magnitude about 1 (relative beyond that).
  static constexpr float kEpsilon = 1e-6f;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  // a + (b - a) * t with t clamped to 0..1.
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value lies between a and b, clamped to 0..1; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }

  // Steps current towards target by at most maxDelta, never past it.
  static float MoveTowards(float current, float target, float maxDelta);
  // As MoveTowards for angles in degrees, going the short way round.
  static float MoveTowardsAngle(float current, float target, float maxDelta);

  // t wrapped into [0, length); 0 for a length that is not positive.
  static float Repeat(float t, float length);
  // t bounced back and forth between 0 and length.
  static float PingPong(float t, float length);
  // Shortest signed difference target - current in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target);
  // Interpolates angles in degrees the short way round; t clamped to 0..1.
  static float LerpAngle(float a, float b, float t);

  // True when a and b differ by less than kEpsilon, relative to their size beyond 1.
  static bool Approximately(float a, float b);
  // 1 for zero and positive values, -1 for negative ones.
  static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
  // Hermite interpolation from `from` to `to`; t clamped to 0..1.
  static float SmoothStep(float from, float to, float t);

  // Critically damped spring towards target that reaches it in about smoothTime seconds
  // without overshooting. velocity is the caller's state between calls (start at 0).
  // deltaTime is the frame's time in seconds; a zero or negative step changes nothing.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float deltaTime, float maxSpeed = kInfinity);
};

}  // namespace salvo
