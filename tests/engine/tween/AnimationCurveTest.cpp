/*
 * Checks curve evaluation against values computed by hand, and key insertion. Between two keys the
 * time becomes a fraction s of the segment, and the value is a cubic Hermite blend of the two key
 * values and of the slopes scaled by the segment's length. Outside the keys the nearest end value
 * holds, and a curve without keys gives 0.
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
  // A key lists its time, then its value; the fourth number is the slope with which the curve
  // leaves it.
  const AnimationCurve flat({{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
  // dt = 2, s = 0.5: h10 = 0.125, so 0.125 * 2 * 2 + h01 (0.5) * 1 = 1.
  const AnimationCurve sloped({{0.f, 0.f, 0.f, 2.f}, {2.f, 1.f, 0.f, 0.f}});
  // Three keys given out of order; the second segment runs 1..3 from 10 down to 4.
  const AnimationCurve three({{3.f, 4.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.f}, {1.f, 10.f, 0.f, 0.f}});
  // Times are first mapped to a segment. For the second segment of three, time 2 in 1..3 gives s =
  // 0.5, so 0.5 * 10 + 0.5 * 4 = 7. For the ease from 0 to 4 over 2 s, time 0.5 gives s = 0.25, so
  // 0.15625 * 4 = 0.625.
  const CurveCase cases[] = {
      {.name = "flat mid", .curve = flat, .time = 0.5f, .expected = 0.5f},
      {.name = "flat quarter", .curve = flat, .time = 0.25f, .expected = 0.15625f},  // 3s^2 - 2s^3
      {.name = "sloped mid", .curve = sloped, .time = 1.f, .expected = 1.f},
      {.name = "sloped quarter",
       .curve = sloped,
       .time = 0.5f,
       .expected = 0.71875f},  // h10 0.140625 * 4 + h01 0.15625
      {.name = "three, second segment mid", .curve = three, .time = 2.f, .expected = 7.f},
      {.name = "three, on a key", .curve = three, .time = 1.f, .expected = 10.f},
      {.name = "before the first key", .curve = three, .time = -5.f, .expected = 0.f},
      {.name = "after the last key", .curve = three, .time = 9.f, .expected = 4.f},
      {.name = "linear",
       .curve = AnimationCurve::Linear(0.f, 0.f, 1.f, 10.f),
       .time = 0.3f,
       .expected = 3.f},
      {.name = "linear, other span",
       .curve = AnimationCurve::Linear(10.f, 0.16f, 100.f, 0.07f),
       .time = 55.f,
       .expected = 0.115f},
      {.name = "ease in-out quarter",
       .curve = AnimationCurve::EaseInOut(0.f, 0.f, 2.f, 4.f),
       .time = 0.5f,
       .expected = 0.625f},
      {.name = "single key",
       .curve = AnimationCurve({{1.f, 7.f, 3.f, 3.f}}),
       .time = 0.f,
       .expected = 7.f},
      {.name = "no keys", .curve = AnimationCurve(), .time = 0.5f, .expected = 0.f},
  };
  for (const CurveCase& c : cases)
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurveTest, AddKeyKeepsOrder) {
  AnimationCurve curve = AnimationCurve::Linear(0.f, 0.f, 2.f, 2.f);
  curve.AddKey({1.f, 5.f, 0.f, 0.f});
  // This is an ASSERT so that a wrong length ends the test before keys()[1] is read.
  ASSERT_EQ(curve.length(), 3);
  EXPECT_FLOAT_EQ(curve.keys()[1].time, 1.f);
  // On a key the blend reduces to that key's value, so the tangents play no part here.
  EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 5.f);
}

}  // namespace
}  // namespace salvo
