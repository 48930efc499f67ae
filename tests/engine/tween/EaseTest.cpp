/*
 * Checks the easing functions in two ways: a table of hand-computed points pins the shape of the
 * curves, and a loop over the enum pins the ends and the clamping of all the types in that range.
 * The last test covers the overload that maps the eased fraction onto a range between two values.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace salvo {
namespace {

// Many rows follow from others by symmetry. An out curve is its in curve turned around, out(t) = 1
// - in(1 - t): bounce at 0.5 gives 1 - 0.765625 = 0.234375. The first half of an in-out curve is
// the in curve at half size, in(2t) / 2: bounce at 0.25 gives 0.234375 / 2 = 0.1171875.
struct EaseCase {
  Ease::Type type;
  float t;
  float expected;  // worked out by hand from the curve's definition
};

// Mid points and quarter points of each family; back overshoots, elastic rings past the
// ends, bounce touches 1 at t = 1/2.75.
constexpr EaseCase kCases[] = {
    {.type = Ease::kLinear, .t = 0.3f, .expected = 0.3f},
    {.type = Ease::kInSine, .t = 0.5f, .expected = 0.2928932f},      // 1 - cos(pi/4)
    {.type = Ease::kOutSine, .t = 0.5f, .expected = 0.7071068f},     // sin(pi/4)
    {.type = Ease::kInOutSine, .t = 0.25f, .expected = 0.1464466f},  // (1 - cos(pi/4)) / 2
    {.type = Ease::kInQuad, .t = 0.5f, .expected = 0.25f},
    {.type = Ease::kOutQuad, .t = 0.5f, .expected = 0.75f},
    {.type = Ease::kInOutQuad, .t = 0.25f, .expected = 0.125f},
    {.type = Ease::kInOutQuad, .t = 0.75f, .expected = 0.875f},
    {.type = Ease::kInCubic, .t = 0.5f, .expected = 0.125f},
    {.type = Ease::kOutCubic, .t = 0.5f, .expected = 0.875f},
    {.type = Ease::kInOutCubic, .t = 0.25f, .expected = 0.0625f},
    {.type = Ease::kInQuart, .t = 0.5f, .expected = 0.0625f},
    {.type = Ease::kOutQuart, .t = 0.5f, .expected = 0.9375f},
    {.type = Ease::kInOutQuart, .t = 0.25f, .expected = 0.03125f},
    {.type = Ease::kInQuint, .t = 0.5f, .expected = 0.03125f},
    {.type = Ease::kOutQuint, .t = 0.5f, .expected = 0.96875f},
    {.type = Ease::kInOutQuint, .t = 0.75f, .expected = 0.984375f},
    {.type = Ease::kInExpo, .t = 0.5f, .expected = 0.03125f},  // 2^-5
    {.type = Ease::kOutExpo, .t = 0.5f, .expected = 0.96875f},
    {.type = Ease::kInOutExpo, .t = 0.25f, .expected = 0.015625f},  // 2^-5 / 2
    {.type = Ease::kInCirc, .t = 0.5f, .expected = 0.1339746f},     // 1 - sqrt(3/4)
    {.type = Ease::kOutCirc, .t = 0.5f, .expected = 0.8660254f},
    {.type = Ease::kInOutCirc, .t = 0.25f, .expected = 0.0669873f},
    {.type = Ease::kInBack, .t = 0.5f, .expected = -0.0876975f},  // dips below the start
    {.type = Ease::kOutBack, .t = 0.5f, .expected = 1.0876975f},  // overshoots the end
    {.type = Ease::kInOutBack, .t = 0.5f, .expected = 0.5f},
    {.type = Ease::kInElastic, .t = 0.5f, .expected = -0.015625f},  // -2^-5 sin(pi/6)
    {.type = Ease::kOutElastic, .t = 0.5f, .expected = 1.015625f},
    {.type = Ease::kInOutElastic, .t = 0.5f, .expected = 0.5f},
    {.type = Ease::kOutBounce, .t = 1.f / 2.75f, .expected = 1.f},  // first landing
    {.type = Ease::kOutBounce, .t = 0.5f, .expected = 0.765625f},
    {.type = Ease::kInBounce, .t = 0.5f, .expected = 0.234375f},
    {.type = Ease::kInOutBounce, .t = 0.25f, .expected = 0.1171875f},
};

TEST(EaseTest, KnownPoints) {
  for (const EaseCase& c : kCases) {
    // The tolerance covers float arithmetic and the table's values, some of which are rounded to
    // seven decimals.
    EXPECT_NEAR(Ease::Evaluate(c.type, c.t), c.expected, 2e-6f)
        << "ease " << static_cast<int>(c.type) << " at " << c.t;
  }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // The loop relies on the enumerators being consecutive from kLinear to kInOutBounce; a type
  // added after kInOutBounce is not checked until this bound moves.
  for (int type = Ease::kLinear; type <= Ease::kInOutBounce; ++type) {
    const auto ease = static_cast<Ease::Type>(type);
    // The comparison is exact, so the ends must not carry a remainder: a plain 2^(10(t - 1)) would
    // give 2^-10 at t = 0, not 0.
    EXPECT_EQ(Ease::Evaluate(ease, 0.f), 0.f) << type;
    EXPECT_EQ(Ease::Evaluate(ease, 1.f), 1.f) << type;
    // Outside 0..1 the fraction is clamped.
    EXPECT_EQ(Ease::Evaluate(ease, -0.5f), 0.f) << type;
    // Without the clamp a quadratic ease-in would return 1.5 * 1.5 = 2.25 here.
    EXPECT_EQ(Ease::Evaluate(ease, 1.5f), 1.f) << type;
  }
}

TEST(EaseTest, EvaluatesBetweenValues) {
  // The steering limit of the formation goes from its maximum to its minimum.
  EXPECT_FLOAT_EQ(Ease::Evaluate(Ease::kOutQuad, 10.f, 2.f, 0.5f), 4.f);
  // The result is start + (end - start) * eased: -1 + 2 * 0.125 = -0.75. The start may lie above
  // the end, as in the line before: 10 - 8 * 0.75 = 4.
  EXPECT_FLOAT_EQ(Ease::Evaluate(Ease::kInCubic, -1.f, 1.f, 0.5f), -0.75f);
}

}  // namespace
}  // namespace salvo
