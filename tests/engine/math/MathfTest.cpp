/*
 * Checks the scalar helpers: angles, wrapping, blending, stepping and damping. Most tests run a
 * table of cases and look hardest at the edges, such as half turns, empty ranges, zero lengths and
 * a zero time step. Exact comparison is used where a result must land on a value, and a tolerance
 * where rounding is expected. SmoothDamp keeps its state in a velocity that the caller owns and
 * passes back in on each step.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace salvo {
namespace {

// The range excludes -180 and includes 180, so a half turn is always +180, whichever way it is
// written. From 0 to 190 the short way is 170 backwards, hence -170.
TEST(MathfAngles, DeltaAngleIsTheShortSignedTurnInMinus180To180) {
  struct Case {
    float current, target, expected;
  };
  const Case cases[] = {
      {.current = 0, .target = 90, .expected = 90},
      {.current = 0, .target = 180, .expected = 180},
      {.current = 0, .target = -180, .expected = 180},
      {.current = 180, .target = 0, .expected = 180},
      {.current = 0, .target = 190, .expected = -170},
      {.current = 350, .target = 10, .expected = 20},
      {.current = 10, .target = 350, .expected = -20},
      {.current = 0, .target = 720, .expected = 0},
      {.current = -45, .target = 45, .expected = 90},
      {.current = 0, .target = 540, .expected = 180},
      {.current = 720, .target = -720, .expected = 0},
      {.current = 0, .target = -181, .expected = 179},
      {.current = 1e-7f, .target = 0, .expected = 0},
  };
  for (const Case& c : cases) {
    const float delta = Mathf::DeltaAngle(c.current, c.target);
    EXPECT_NEAR(delta, c.expected, 1e-4f) << c.current << " -> " << c.target;
    EXPECT_GT(delta, -180.0f);
    EXPECT_LE(delta, 180.0f);
  }
}

TEST(MathfAngles, LerpAndMoveTowardsAngleGoTheShortWay) {
  // The result need not be wrapped: halfway from 350 to 10 may come out as 360. Taking DeltaAngle
  // from 0 accepts 0 and 360 alike.
  EXPECT_NEAR(Mathf::DeltaAngle(0, Mathf::LerpAngle(350, 10, 0.5f)), 0.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 2.0f), 370.0f, 1e-4f);  // t clamped
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
  // The gap is 20 and the step 30, so the call returns the target as given, 10 and not 370.
  EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(MathfRepeat, WrapsIntoZeroToLength) {
  struct Case {
    float t, length, expected;
  };
  const Case cases[] = {
      {.t = 5, .length = 360, .expected = 5},     {.t = -1, .length = 360, .expected = 359},
      {.t = 360, .length = 360, .expected = 0},   {.t = 720.5f, .length = 360, .expected = 0.5f},
      {.t = -360, .length = 360, .expected = 0},  {.t = -1e-6f, .length = 360, .expected = 0},
      {.t = 7.5f, .length = 2.5f, .expected = 0}, {.t = 5, .length = 0, .expected = 0},
      {.t = 5, .length = -2, .expected = 0},
  };
  for (const Case& c : cases) {
    const float r = Mathf::Repeat(c.t, c.length);
    EXPECT_NEAR(r, c.expected, 1e-4f) << c.t << " in " << c.length;
    // A tiny negative t is the hard case: 360 - 1e-6 rounds to 360 as a float, which would break
    // the rule that the result stays below the length.
    EXPECT_GE(r, 0.0f);
    // A length of zero or less yields 0, which cannot be below the length, so the upper bound is
    // checked for positive lengths only.
    if (c.length > 0) {
      EXPECT_LT(r, c.length);
    }
  }
}

// The pattern repeats after twice the length. With length 2, t = 3 is on the way back at 4 - 3 =
// 1, and t = -1 matches t = 3.
TEST(MathfRepeat, PingPongBouncesBetweenZeroAndLength) {
  struct Case {
    float t, length, expected;
  };
  const Case cases[] = {
      {.t = 0, .length = 2, .expected = 0}, {.t = 1.5f, .length = 2, .expected = 1.5f},
      {.t = 3, .length = 2, .expected = 1}, {.t = 4, .length = 2, .expected = 0},
      {.t = 5, .length = 2, .expected = 1}, {.t = -1, .length = 2, .expected = 1}};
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
  const Case cases[] = {
      {.a = 0, .b = 10, .value = 5, .expected = 0.5f},
      {.a = 0, .b = 10, .value = -5, .expected = 0},
      {.a = 0, .b = 10, .value = 15, .expected = 1},
      {.a = 10, .b = 0, .value = 2.5f, .expected = 0.75f},
      {.a = 3, .b = 3, .value = 3, .expected = 0},
      {.a = 3, .b = 3, .value = 100, .expected = 0},
  };
  // A reversed range works as well: (2.5 - 10) / (0 - 10) is 0.75. When both ends are equal there
  // is nothing to divide by, and the result is 0 for whatever value is passed.
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.value), c.expected)
        << c.a << " " << c.b << " " << c.value;
  }
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 2.0f), 10.0f);
  // A straight blend would give exactly 1 here, so a smaller value shows the slow start.
  EXPECT_LT(Mathf::SmoothStep(0, 10, 0.1f), 1.0f);  // eases in
}

TEST(MathfMoveTowards, NeverOvershoots) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  const Case cases[] = {
      {.current = 0, .target = 10, .maxDelta = 3, .expected = 3},
      {.current = 0, .target = 10, .maxDelta = 30, .expected = 10},
      {.current = 0, .target = -10, .maxDelta = 3, .expected = -3},
      {.current = 5, .target = 5, .maxDelta = 1, .expected = 5},
      {.current = 9.5f, .target = 10, .maxDelta = 1, .expected = 10},
  };
  for (const Case& c : cases) {
    // Compared exactly, because callers may test for arrival with ==. From 9.5 a step of 1 stops
    // at 10 and does not reach 10.5.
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
  // Close to zero the tolerance does not shrink or grow with the values, and 1e-5 is already too
  // far apart.
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-5f));
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
}

TEST(MathfSmoothDamp, ReachesTheTargetWithoutOvershooting) {
  float current = 0.0f, velocity = 0.0f;
  // 300 frames are 5 seconds, many times the smooth time of 0.3, so the value has settled by the
  // end.
  for (int i = 0; i < 300; ++i) {
    current = Mathf::SmoothDamp(current, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    ASSERT_LE(current, 10.0f);
  }
  EXPECT_NEAR(current, 10.0f, 1e-3f);
  // About smoothTime to cover most of the way.
  current = 0.0f;
  // The velocity belongs to the motion and must be reset together with the position.
  velocity = 0.0f;
  // 18 frames of 1/60 second make 0.3 seconds, exactly one smooth time.
  for (int i = 0; i < 18; ++i)
    current = Mathf::SmoothDamp(current, 10, velocity, 0.3f, 1 / 60.0f);
  EXPECT_GT(current, 5.0f);
  EXPECT_LT(current, 9.5f);
}

// A step of zero must not be divided by when the velocity is worked out. The velocity is kept, so
// the motion goes on after the pause as before.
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
    // The speed is measured from the actual movement, with 1% of slack for rounding.
    ASSERT_LE((current - before) / dt, 4.0f * 1.01f);
  }
  EXPECT_NEAR(velocity, 4.0f, 0.1f);  // cruising at about the cap, far from the target
  // 120 frames are 2 seconds, so at 4 units per second the value could reach 8 at most; speeding
  // up from rest costs some of that.
  EXPECT_LT(current, 8.0f);
}

}  // namespace
}  // namespace salvo
