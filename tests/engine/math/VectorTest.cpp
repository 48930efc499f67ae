/*
 * Checks the vector helpers on inputs whose results can be worked out by hand, many built on
 * whole-number lengths such as 3-4-5 and 2-3-6. Exact equality is used where float arithmetic
 * should give the value itself, and a tolerance elsewhere. Zero vectors, zero distances and zero
 * time steps recur, since a plain formula would divide by zero there.
 */
#include "engine/math/Vector.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestUtil.h"

namespace salvo {
namespace {

using testing::Str;
using testing::VecNear;

TEST(Vec3Constants, ReadAsValuesAndAsCalls) {
  EXPECT_EQ(Vec3::up(), Vector3(0, 1, 0));
  EXPECT_EQ(Vec3::forward * 2.0f, Vector3(0, 0, 2));
  EXPECT_EQ(Vec3::right + Vec3::left, Vec3::zero());
  const Vector3 v = Vec3::back;
  EXPECT_EQ(v, -Vec3::forward);
  static_assert(Vec3::one().x == 1.0f && Vec3::down.y == -1.0f);
}

TEST(Vec3Angle, UnsignedDegreesAndZeroForZeroVectors) {
  struct Case {
    Vector3 a, b;
    float expected;
  };
  // The last case is a turn of 1e-4 radians, or 0.0057296 degrees. Its cosine rounds to 1 in
  // float, so an arc cosine would read 0 and fail.
  const Case cases[] = {
      {.a = {1, 0, 0}, .b = {0, 0, 1}, .expected = 90},
      {.a = {1, 0, 0}, .b = {-2, 0, 0}, .expected = 180},
      {.a = {1, 1, 0}, .b = {3, 3, 0}, .expected = 0},
      {.a = {1, 0, 0}, .b = {1, 1, 0}, .expected = 45},
      {.a = {0, 0, 0}, .b = {1, 0, 0}, .expected = 0},
      {.a = {0, 0, 0}, .b = {0, 0, 0}, .expected = 0},
      {.a = {1, 0, 0}, .b = {1, 1e-4f, 0}, .expected = 0.0057296f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vec3::Angle(c.a, c.b), c.expected, 1e-5f) << Str(c.a) << " " << Str(c.b);
  }
}

TEST(Vec3Angle, SignedAngleFollowsTheTurnAboutTheAxis) {
  // Positive is the way a yaw turns, forward to right about up. Swapping the vectors or flipping
  // the axis changes the sign.
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::right, Vec3::forward, Vec3::up), -90.0f, 1e-4f);
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward, Vec3::right, Vec3::down), -90.0f, 1e-4f);
}

TEST(Vec3MoveTowards, StepsInAStraightLineWithoutOvershooting) {
  struct Case {
    Vector3 current, target;
    float maxDelta;
    Vector3 expected;
  };
  // The way to (3, 4, 0) is 5 long, so a step of 2.5 goes half of it, to (1.5, 2, 0). A step of
  // exactly 5 arrives, and a target already reached has no direction to step in.
  const Case cases[] = {
      {.current = {0, 0, 0}, .target = {10, 0, 0}, .maxDelta = 3, .expected = {3, 0, 0}},
      {.current = {0, 0, 0}, .target = {3, 4, 0}, .maxDelta = 10, .expected = {3, 4, 0}},
      {.current = {0, 0, 0}, .target = {3, 4, 0}, .maxDelta = 5, .expected = {3, 4, 0}},
      {.current = {0, 0, 0}, .target = {3, 4, 0}, .maxDelta = 2.5f, .expected = {1.5f, 2, 0}},
      {.current = {1, 1, 1}, .target = {1, 1, 1}, .maxDelta = 1, .expected = {1, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(VecNear(Vec3::MoveTowards(c.current, c.target, c.maxDelta), c.expected))
        << Str(c.current) << " -> " << Str(c.target);
  }
  // Repeated small steps land exactly on the target.
  Vector3 p{0, 0, 0};
  // The distance is 3: seven steps cover 2.8, the eighth is cut to 0.2, and the remaining twelve
  // must not move the point.
  for (int i = 0; i < 20; ++i)
    p = Vec3::MoveTowards(p, {1, 2, 2}, 0.4f);
  EXPECT_EQ(p, Vector3(1, 2, 2));
}

TEST(Vec3Helpers, NormalizeProjectAndClamp) {
  EXPECT_TRUE(VecNear(Vec3::Normalized({0, 3, 4}), {0, 0.6f, 0.8f}));
  // A vector this short counts as zero instead of being scaled up to unit length.
  EXPECT_EQ(Vec3::Normalized({1e-6f, 0, 0}), Vec3::zero());
  EXPECT_EQ(Vec3::Magnitude({2, 3, 6}), 7.0f);
  EXPECT_EQ(Vec3::SqrMagnitude({2, 3, 6}), 49.0f);
  EXPECT_EQ(Vec3::Distance({1, 1, 1}, {3, 4, 7}), 7.0f);
  EXPECT_EQ(Vec3::Cross(Vec3::up, Vec3::forward), Vec3::right());  // left-handed basis
  EXPECT_EQ(Vec3::Scale({1, 2, 3}, {4, 5, 6}), Vector3(4, 10, 18));

  // The axis need not be unit length: the dot product 8 over the squared length 4 gives 2, and 2
  // times (0, 2, 0) is (0, 4, 0).
  EXPECT_TRUE(VecNear(Vec3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
  EXPECT_EQ(Vec3::Project({3, 4, 5}, Vec3::zero), Vec3::zero());
  EXPECT_TRUE(VecNear(Vec3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}));

  EXPECT_TRUE(VecNear(Vec3::ClampMagnitude({0, 3, 4}, 2.5f), {0, 1.5f, 2}));
  EXPECT_EQ(Vec3::ClampMagnitude({0, 3, 4}, 10), Vector3(0, 3, 4));

  EXPECT_EQ(Vec3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), Vector3(1, 2, 3));
  EXPECT_EQ(Vec3::Lerp({0, 0, 0}, {2, 4, 6}, 3.0f), Vector3(2, 4, 6));
  EXPECT_EQ(Vec3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -1.0f), Vector3(-2, -4, -6));
}

TEST(Vec3Slerp, TurnsTheDirectionAndBlendsTheLength) {
  // Direction and length blend separately: halfway between lengths 1 and 3 is 2, pointing midway
  // between forward and right.
  EXPECT_TRUE(VecNear(Vec3::Slerp(Vec3::forward, Vec3::right * 3.0f, 0.5f),
                      Vec3::Normalized({1, 0, 1}) * 2.0f));
  // Opposite directions still turn through a perpendicular, at full length.
  const Vector3 half = Vec3::Slerp(Vec3::forward, Vec3::back, 0.5f);
  EXPECT_NEAR(Vec3::Magnitude(half), 1.0f, 1e-5f);
  EXPECT_NEAR(Vec3::Dot(half, Vec3::forward), 0.0f, 1e-5f);
  // A zero vector has no direction to turn from, so the result keeps the other one's direction at
  // half its length.
  EXPECT_TRUE(VecNear(Vec3::Slerp(Vec3::zero, {2, 0, 0}, 0.5f), {1, 0, 0}));
}

TEST(Vec3SmoothDamp, ApproachesWithoutOvershootAndIgnoresPausedFrames) {
  Vector3 current{0, 0, 0}, velocity{0, 0, 0};
  const Vector3 target{3, -4, 12};
  // These frames add up to 5 seconds, twenty times the smoothing time of 0.25.
  for (int i = 0; i < 300; ++i) {
    current = Vec3::SmoothDamp(current, target, velocity, 0.25f, 1.0f / 60.0f);
    // The path starts at the origin, so the target vector is also the direction of travel, and a
    // positive dot product means the point has gone past.
    ASSERT_LE(Vec3::Dot(current - target, target), 1e-3f);  // never past the target
  }
  EXPECT_TRUE(VecNear(current, target, 1e-3f));

  velocity = {1, 2, 3};
  // With no time elapsed, both the position and the caller's velocity must come back unchanged.
  EXPECT_EQ(Vec3::SmoothDamp({1, 1, 1}, target, velocity, 0.25f, 0.0f), Vector3(1, 1, 1));
  EXPECT_EQ(velocity, Vector3(1, 2, 3));
}

}  // namespace
}  // namespace salvo
