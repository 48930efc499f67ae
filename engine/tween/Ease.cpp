/*
 * Turns a fraction of elapsed time into an eased fraction. Evaluate answers for both ends itself
 * and hands the fractions in between to Shape, which picks the formula for the type. The power
 * families share three helpers, and the bounce types come from OutBounce by mirroring and halving.
 * Nothing is kept between calls, so a result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace salvo {
namespace {

constexpr float kPi = Mathf::kPi;
constexpr float kBack = 1.70158f;             // about 10 % overshoot
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot on each half

float Power(float t, int n) {
  float r = 1.f;
  for (int i = 0; i < n; ++i)
    r *= t;
  return r;
}
float InPower(float t, int n) {
  return Power(t, n);
}
float OutPower(float t, int n) {
  // The In curve run backwards and upside down: t = 0.5 with n = 2 gives 1 - 0.25 = 0.75.
  return 1.f - Power(1.f - t, n);
}
float InOutPower(float t, int n) {
  // Each half is squeezed into half the time and half the height, and they meet at 0.5. With n =
  // 3, t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
  return t < 0.5f ? Power(2.f * t, n) / 2.f : 1.f - Power(2.f - 2.f * t, n) / 2.f;
}

// Four parabolas, each with t shifted to its own lowest point. Since n equals d * d, the first
// reaches 1 at t = 1 / d; the others dip to 0.75, 0.9375 and 0.984375 and meet at 1, so the curve
// has no jumps.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d)
    return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Shape(Ease::Type type, float t) {
  switch (type) {
    case Ease::kLinear:
      return t;
    case Ease::kInSine:
      return 1.f - std::cos(t * kPi / 2.f);
    case Ease::kOutSine:
      return std::sin(t * kPi / 2.f);
    case Ease::kInOutSine:
      return (1.f - std::cos(kPi * t)) / 2.f;
    case Ease::kInQuad:
      return InPower(t, 2);
    case Ease::kOutQuad:
      return OutPower(t, 2);
    case Ease::kInOutQuad:
      return InOutPower(t, 2);
    case Ease::kInCubic:
      return InPower(t, 3);
    case Ease::kOutCubic:
      return OutPower(t, 3);
    case Ease::kInOutCubic:
      return InOutPower(t, 3);
    case Ease::kInQuart:
      return InPower(t, 4);
    case Ease::kOutQuart:
      return OutPower(t, 4);
    case Ease::kInOutQuart:
      return InOutPower(t, 4);
    case Ease::kInQuint:
      return InPower(t, 5);
    case Ease::kOutQuint:
      return OutPower(t, 5);
    case Ease::kInOutQuint:
      return InOutPower(t, 5);
    case Ease::kInExpo:
      // Near t = 0 this is about 2^-10, or 0.001, not 0; Evaluate supplies the exact end.
      return std::exp2(10.f * t - 10.f);
    case Ease::kOutExpo:
      return 1.f - std::exp2(-10.f * t);
    case Ease::kInOutExpo:
      return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f : (2.f - std::exp2(10.f - 20.f * t)) / 2.f;
    case Ease::kInCirc:
      return 1.f - std::sqrt(1.f - t * t);
    case Ease::kOutCirc:
      return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::kInOutCirc:
      return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                      : (std::sqrt(1.f - (2.f - 2.f * t) * (2.f - 2.f * t)) + 1.f) / 2.f;
    case Ease::kInBack:
      return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::kOutBack: {
      // u runs from -1 to 0, which mirrors the kInBack cubic. At t = 0.5 the result is about
      // 1.088, already past the end.
      const float u = t - 1.f;
      return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
    }
    case Ease::kInOutBack: {
      const float u = 2.f * t;
      if (t < 0.5f)
        return u * u * ((kBackInOut + 1.f) * u - kBackInOut) / 2.f;
      const float v = u - 2.f;
      return (v * v * ((kBackInOut + 1.f) * v + kBackInOut) + 2.f) / 2.f;
    }
    case Ease::kInElastic:
      return -std::exp2(10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * (2.f * kPi / 3.f));
    case Ease::kOutElastic:
      return std::exp2(-10.f * t) * std::sin((10.f * t - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
    case Ease::kInOutElastic: {
      // At t = 0.5 the sine is -1, so both branches give 0.5 and join without a step.
      const float s = std::sin((20.f * t - 11.125f) * (2.f * kPi / 4.5f));
      return t < 0.5f ? -std::exp2(20.f * t - 10.f) * s / 2.f
                      : std::exp2(10.f - 20.f * t) * s / 2.f + 1.f;
    }
    case Ease::kInBounce:
      return 1.f - OutBounce(1.f - t);
    case Ease::kOutBounce:
      return OutBounce(t);
    case Ease::kInOutBounce:
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f
                      : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
  }
  // Reached only by a value that is none of the enumerators; it then plays as linear.
  return t;
}

}  // namespace

float Ease::Evaluate(Type type, float t) {
  // The end points are exact for every curve (the expo and elastic formulas only come
  // close), so a finished tween lands on its end value.
  if (t <= 0.f)
    return 0.f;
  if (t >= 1.f)
    return 1.f;
  return Shape(type, t);
}

}  // namespace salvo
