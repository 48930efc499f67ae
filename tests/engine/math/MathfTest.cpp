/*
 * Checks the scalar helpers for angles, wrapping, interpolation and damping, mostly with tables of
 * inputs and expected results. The tables lean towards the edges, such as empty ranges, negative
 * input, full turns and steps past the target. SmoothDamp is run over many frames instead, because
 * it carries its velocity from one call to the next through a reference.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace salvo {
namespace {

// The range leaves out -180 and includes 180, so a half turn is 180 in either direction. From 0 to
// 190 the short way is 190 - 360 = -170.
TEST(MathfAngles, DeltaAngleIsTheShortSignedTurnInMinus180To180) {
  struct Case {
    float current, target, expected;
  };
  const Case cases[] = {
      {0, 90, 90},    {0, 180, 180},  {0, -180, 180}, {180, 0, 180}, {0, 190, -170},
      {350, 10, 20},  {10, 350, -20}, {0, 720, 0},    {-45, 45, 90}, {0, 540, 180},
      {720, -720, 0}, {0, -181, 179}, {1e-7f, 0, 0},
  };
  for (const Case& c : cases) {
    const float delta = Mathf::DeltaAngle(c.current, c.target);
    EXPECT_NEAR(delta, c.expected, 1e-4f) << c.current << " -> " << c.target;
    EXPECT_GT(delta, -180.0f);
    EXPECT_LE(delta, 180.0f);
  }
}

TEST(MathfAngles, LerpAndMoveTowardsAngleGoTheShortWay) {
  // The result may lie past 360: halfway from 350 to 10 is 350 + 10 = 360, so it is compared with
  // 0 as an angle.
  EXPECT_NEAR(Mathf::DeltaAngle(0, Mathf::LerpAngle(350, 10, 0.5f)), 0.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 2.0f), 370.0f, 1e-4f);  // t clamped
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
  // A step larger than the remaining 20 degrees returns the target as it was given, 10 and not
  // 370.
  EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
}

// A length of zero or less gives 0. Adding 360 to -1e-6 rounds to 360 in a float, which would fall
// outside the range, so 0 is expected there too.
TEST(MathfRepeat, WrapsIntoZeroToLength) {
  struct Case {
    float t, length, expected;
  };
  const Case cases[] = {
      {5, 360, 5},      {-1, 360, 359},  {360, 360, 0}, {720.5f, 360, 0.5f}, {-360, 360, 0},
      {-1e-6f, 360, 0}, {7.5f, 2.5f, 0}, {5, 0, 0},     {5, -2, 0},
  };
  for (const Case& c : cases) {
    const float r = Mathf::Repeat(c.t, c.length);
    EXPECT_NEAR(r, c.expected, 1e-4f) << c.t << " in " << c.length;
    EXPECT_GE(r, 0.0f);
    if (c.length > 0) {
      EXPECT_LT(r, c.length);
    }
  }
}

// The pattern repeats every two lengths. With length 2, t = 3 is on the way back at 4 - 3 = 1, and
// t = -1 also gives 1.
TEST(MathfRepeat, PingPongBouncesBetweenZeroAndLength) {
  struct Case {
    float t, length, expected;
  };
  const Case cases[] = {{0, 2, 0}, {1.5f, 2, 1.5f}, {3, 2, 1}, {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.expected, 1e-5f) << c.t;
  }
}

TEST(MathfInterpolation, LerpAndInverseLerpClampAndHandleEmptyRanges) {
  EXPECT_EQ(Mathf::Lerp(2, 4, 0.5f), 3.0f);
  EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
  struct Case {
    float a, b, value, expected;
  };
  // The range may run backwards: from 10 to 0, the value 2.5 is 7.5 / 10 = 0.75 of the way. A
  // range without width gives 0 instead of dividing by zero.
  const Case cases[] = {
      {0, 10, 5, 0.5f},     {0, 10, -5, 0}, {0, 10, 15, 1},
      {10, 0, 2.5f, 0.75f}, {3, 3, 3, 0},   {3, 3, 100, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.value), c.expected)
        << c.a << " " << c.b << " " << c.value;
  }
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 2.0f), 10.0f);
  EXPECT_LT(Mathf::SmoothStep(0, 10, 0.1f), 1.0f);  // eases in
}

TEST(MathfMoveTowards, NeverOvershoots) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  const Case cases[] = {
      {0, 10, 3, 3}, {0, 10, 30, 10}, {0, -10, 3, -3}, {5, 5, 1, 5}, {9.5f, 10, 1, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
  }
}

TEST(MathfCompare, SignAndApproximately) {
  // Zero counts as positive, so the result is never 0.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative beyond 1
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-5f));
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
}

TEST(MathfSmoothDamp, ReachesTheTargetWithoutOvershooting) {
  float current = 0.0f, velocity = 0.0f;
  for (int i = 0; i < 300; ++i) {
    current = Mathf::SmoothDamp(current, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    ASSERT_LE(current, 10.0f);
  }
  EXPECT_NEAR(current, 10.0f, 1e-3f);
  // About smoothTime to cover most of the way.
  current = 0.0f;
  velocity = 0.0f;
  // 18 frames of 1/60 second are 0.3 seconds, one smooth time. Velocity was reset along with the
  // position, or the second run would start with leftover speed.
  for (int i = 0; i < 18; ++i)
    current = Mathf::SmoothDamp(current, 10, velocity, 0.3f, 1 / 60.0f);
  EXPECT_GT(current, 5.0f);
  EXPECT_LT(current, 9.5f);
}

// With a time step of 0 the velocity must survive unchanged, so that the motion carries on after
// the pause.
TEST(MathfSmoothDamp, PausedFrameChangesNothing) {
  float velocity = 2.0f;
  EXPECT_EQ(Mathf::SmoothDamp(1.0f, 10.0f, velocity, 0.3f, 0.0f), 1.0f);
  EXPECT_EQ(velocity, 2.0f);
}

TEST(MathfSmoothDamp, MaxSpeedLimitsTheSpeed) {
  float current = 0.0f, velocity = 0.0f;
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 120; ++i) {
    const float before = current;
    current = Mathf::SmoothDamp(current, 100.0f, velocity, 0.5f, dt, 4.0f);
    // The extra one percent allows for float rounding in the difference.
    ASSERT_LE((current - before) / dt, 4.0f * 1.01f);
  }
  EXPECT_NEAR(velocity, 4.0f, 0.1f);  // cruising at about the cap, far from the target
  // Two seconds at no more than 4 units per second cover less than 8.
  EXPECT_LT(current, 8.0f);
}

}  // namespace
}  // namespace salvo
