/*
 * Checks how colour gradients and float curves are evaluated between their keys, outside their key
 * range and with keys given out of order. A table of modes and times is run against one gradient,
 * and the curve test follows a line whose values are easy to work out by hand.
 */
#include "engine/fx/Gradient.h"

#include <gtest/gtest.h>

#include "engine/fx/FloatCurve.h"

namespace salvo {
namespace {

TEST(GradientTest, BlendsOrStepsBetweenKeysAndHoldsTheEnds) {
  Gradient g;
  // The colour keys are passed in reverse: red belongs to 0.5 and blue to 1. Alpha has its own
  // keys, 0 at 0 and 1 at 0.5, and is evaluated apart from colour.
  g.SetKeys({{Color::blue(), 1.f}, {Color::red(), 0.5f}}, {{0.f, 0.f}, {1.f, 0.5f}});
  struct Case {
    GradientMode mode;
    float t;
    Color expected;
  };
  // For example, blending at 0.75 lies (0.75 - 0.5) / 0.5 = half way from red to blue, while alpha
  // is past its last key and holds 1.
  const Case cases[] = {
      {.mode = GradientMode::kBlend,
       .t = 0.f,
       .expected = {1.f, 0.f, 0.f, 0.f}},  // before the first colour key
      {.mode = GradientMode::kBlend,
       .t = 0.25f,
       .expected = {1.f, 0.f, 0.f, 0.5f}},  // alpha half way
      {.mode = GradientMode::kBlend,
       .t = 0.75f,
       .expected = {0.5f, 0.f, 0.5f, 1.f}},  // colour half way
      {.mode = GradientMode::kBlend, .t = 2.f, .expected = {0.f, 0.f, 1.f, 1.f}},  // clamped
      {.mode = GradientMode::kFixed,
       .t = 0.25f,
       .expected = {1.f, 0.f, 0.f, 1.f}},  // the next key's value
      {.mode = GradientMode::kFixed, .t = 0.75f, .expected = {0.f, 0.f, 1.f, 1.f}},
  };
  for (const Case& c : cases) {
    g.mode = c.mode;
    const Color got = g.Evaluate(c.t);
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
    EXPECT_NEAR(got.a, c.expected.a, 1e-5f);
  }
}

TEST(GradientTest, CurvesInterpolateBetweenSortedKeys) {
  const FloatCurve curve({{1.f, 0.f}, {0.f, 2.f}, {0.5f, 1.f}});
  EXPECT_FLOAT_EQ(curve.Evaluate(-1.f), 2.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(3.f), 0.f);
  // Without keys the curve is a constant 1, which changes nothing when used as a factor.
  EXPECT_FLOAT_EQ(FloatCurve().Evaluate(0.3f), 1.f);
}

}  // namespace
}  // namespace salvo
