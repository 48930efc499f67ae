#pragma once
// Easing curves: how a tween's fraction of elapsed time (0..1) maps to the fraction of
// the way from its start value to its end value. The families are the usual ones (sine,
// quad, cubic, quart, quint, expo, circ, back, elastic, bounce), each as In (slow start),
// Out (slow end) and InOut. Back overshoots by about 10 %, elastic rings past the end and
// bounce bounces on it; every curve gives exactly 0 at 0 and 1 at 1.
//
// Designer fields hold an `Ease::Type` (typical default kOutQuad, which is also what a
// tween uses unless told otherwise).
#include <cstdint>

namespace salvo {

class Ease {
 public:
  enum Type : std::uint8_t {
    kLinear,
    kInSine,
    kOutSine,
    kInOutSine,
    kInQuad,
    kOutQuad,
    kInOutQuad,
    kInCubic,
    kOutCubic,
    kInOutCubic,
    kInQuart,
    kOutQuart,
    kInOutQuart,
    kInQuint,
    kOutQuint,
    kInOutQuint,
    kInExpo,
    kOutExpo,
    kInOutExpo,
    kInCirc,
    kOutCirc,
    kInOutCirc,
    kInBack,
    kOutBack,
    kInOutBack,
    kInElastic,
    kOutElastic,
    kInOutElastic,
    kInBounce,
    kOutBounce,
    kInOutBounce,
  };

  // The eased fraction at fraction t (t clamped to 0..1).
  static float Evaluate(Type type, float t);
  // The eased value between from and to at fraction t (t clamped to 0..1).
  static float Evaluate(Type type, float from, float to, float t) {
    return from + (to - from) * Evaluate(type, t);
  }
};

}  // namespace salvo
