#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace salvo {
namespace {

struct EaseCase {
  Ease::Type type;
  float t;
  float expected;  // worked out by hand from the curve's definition
};

// Mid points and quarter points of each family; back overshoots, elastic rings past the
// ends, bounce touches 1 at t = 1/2.75.
constexpr EaseCase kCases[] = {
    {Ease::kLinear, 0.3f, 0.3f},
    {Ease::kInSine, 0.5f, 0.2928932f},      // 1 - cos(pi/4)
    {Ease::kOutSine, 0.5f, 0.7071068f},     // sin(pi/4)
    {Ease::kInOutSine, 0.25f, 0.1464466f},  // (1 - cos(pi/4)) / 2
    {Ease::kInQuad, 0.5f, 0.25f},
    {Ease::kOutQuad, 0.5f, 0.75f},
    {Ease::kInOutQuad, 0.25f, 0.125f},
    {Ease::kInOutQuad, 0.75f, 0.875f},
    {Ease::kInCubic, 0.5f, 0.125f},
    {Ease::kOutCubic, 0.5f, 0.875f},
    {Ease::kInOutCubic, 0.25f, 0.0625f},
    {Ease::kInQuart, 0.5f, 0.0625f},
    {Ease::kOutQuart, 0.5f, 0.9375f},
    {Ease::kInOutQuart, 0.25f, 0.03125f},
    {Ease::kInQuint, 0.5f, 0.03125f},
    {Ease::kOutQuint, 0.5f, 0.96875f},
    {Ease::kInOutQuint, 0.75f, 0.984375f},
    {Ease::kInExpo, 0.5f, 0.03125f},  // 2^-5
    {Ease::kOutExpo, 0.5f, 0.96875f},
    {Ease::kInOutExpo, 0.25f, 0.015625f},  // 2^-5 / 2
    {Ease::kInCirc, 0.5f, 0.1339746f},     // 1 - sqrt(3/4)
    {Ease::kOutCirc, 0.5f, 0.8660254f},
    {Ease::kInOutCirc, 0.25f, 0.0669873f},
    {Ease::kInBack, 0.5f, -0.0876975f},  // dips below the start
    {Ease::kOutBack, 0.5f, 1.0876975f},  // overshoots the end
    {Ease::kInOutBack, 0.5f, 0.5f},
    {Ease::kInElastic, 0.5f, -0.015625f},  // -2^-5 sin(pi/6)
    {Ease::kOutElastic, 0.5f, 1.015625f},
    {Ease::kInOutElastic, 0.5f, 0.5f},
    {Ease::kOutBounce, 1.f / 2.75f, 1.f},  // first landing
    {Ease::kOutBounce, 0.5f, 0.765625f},
    {Ease::kInBounce, 0.5f, 0.234375f},
    {Ease::kInOutBounce, 0.25f, 0.1171875f},
};

TEST(EaseTest, KnownPoints) {
  for (const EaseCase& c : kCases) {
    EXPECT_NEAR(Ease::Evaluate(c.type, c.t), c.expected, 2e-6f)
        << "ease " << static_cast<int>(c.type) << " at " << c.t;
  }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int type = Ease::kLinear; type <= Ease::kInOutBounce; ++type) {
    const auto ease = static_cast<Ease::Type>(type);
    EXPECT_EQ(Ease::Evaluate(ease, 0.f), 0.f) << type;
    EXPECT_EQ(Ease::Evaluate(ease, 1.f), 1.f) << type;
    // Outside 0..1 the fraction is clamped.
    EXPECT_EQ(Ease::Evaluate(ease, -0.5f), 0.f) << type;
    EXPECT_EQ(Ease::Evaluate(ease, 1.5f), 1.f) << type;
  }
}

TEST(EaseTest, EvaluatesBetweenValues) {
  // The steering limit of the formation goes from its maximum to its minimum.
  EXPECT_FLOAT_EQ(Ease::Evaluate(Ease::kOutQuad, 10.f, 2.f, 0.5f), 4.f);
  EXPECT_FLOAT_EQ(Ease::Evaluate(Ease::kInCubic, -1.f, 1.f, 0.5f), -0.75f);
}

}  // namespace
}  // namespace salvo
