/*
 * Samples keyframe curves at chosen times and compares the results with Hermite values worked out
 * by hand. One table covers interpolation, clamping outside the keys, unsorted input, a single key
 * and no keys; a second test inserts a key into a finished curve and reads it back.
 */
#include "engine/tween/AnimationCurve.h"

#include <gtest/gtest.h>

namespace salvo {
namespace {

struct CurveCase {
  const char* name;
  AnimationCurve curve;
  float time;
  float expected;  // Hermite basis worked out by hand
};

TEST(AnimationCurveTest, HermiteSegmentsAndClamping) {
  const AnimationCurve flat({{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
  // dt = 2, s = 0.5: h10 = 0.125, so 0.125 * 2 * 2 + h01 (0.5) * 1 = 1.
  const AnimationCurve sloped({{0.f, 0.f, 0.f, 2.f}, {2.f, 1.f, 0.f, 0.f}});
  // Three keys given out of order; the second segment runs 1..3 from 10 down to 4.
  const AnimationCurve three({{3.f, 4.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.f}, {1.f, 10.f, 0.f, 0.f}});
  // With flat tangents only the two end values count: halfway from 10 to 4 is their mean, 7, and
  // EaseInOut a quarter of the way to 4 gives 0.15625 * 4 = 0.625.
  const CurveCase cases[] = {
      {"flat mid", flat, 0.5f, 0.5f},
      {"flat quarter", flat, 0.25f, 0.15625f},  // 3s^2 - 2s^3
      {"sloped mid", sloped, 1.f, 1.f},
      {"sloped quarter", sloped, 0.5f, 0.71875f},  // h10 0.140625 * 4 + h01 0.15625
      {"three, second segment mid", three, 2.f, 7.f},
      {"three, on a key", three, 1.f, 10.f},
      {"before the first key", three, -5.f, 0.f},
      {"after the last key", three, 9.f, 4.f},
      {"linear", AnimationCurve::Linear(0.f, 0.f, 1.f, 10.f), 0.3f, 3.f},
      {"linear, other span", AnimationCurve::Linear(10.f, 0.16f, 100.f, 0.07f), 55.f, 0.115f},
      {"ease in-out quarter", AnimationCurve::EaseInOut(0.f, 0.f, 2.f, 4.f), 0.5f, 0.625f},
      {"single key", AnimationCurve({{1.f, 7.f, 3.f, 3.f}}), 0.f, 7.f},
      {"no keys", AnimationCurve(), 0.5f, 0.f},
  };
  for (const CurveCase& c : cases)
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurveTest, AddKeyKeepsOrder) {
  AnimationCurve curve = AnimationCurve::Linear(0.f, 0.f, 2.f, 2.f);
  // Time 1 lies between the existing keys at 0 and 2, so the key must land at index 1, not at the
  // back.
  curve.AddKey({1.f, 5.f, 0.f, 0.f});
  ASSERT_EQ(curve.length(), 3);
  EXPECT_FLOAT_EQ(curve.keys()[1].time, 1.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 5.f);
}

}  // namespace
}  // namespace salvo
