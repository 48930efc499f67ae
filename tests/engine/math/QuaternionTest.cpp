/*
 * Checks the rotation conventions and edge cases of the quaternion type against hand-worked
 * values. Each test stands alone: it builds rotations from degrees, applies them to vectors or
 * reads them back, and compares the outcome within a tolerance. Exact equality is kept for results
 * that must be a given value, such as the identity for a zero vector or a target that has been
 * reached. Later tests build their expected values with Euler, so a failure in the Euler tests can
 * make the others fail too.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestUtil.h"

namespace salvo {
namespace {

using testing::EulerNear;
using testing::SameRotation;
using testing::Str;
using testing::VecNear;

TEST(QuaternionEuler, RotatesAxesAsLeftHandedYUp) {
  struct Case {
    Vector3 euler, input, expected;
  };
  const Case cases[] = {
      {.euler = {0, 90, 0},
       .input = Vec3::forward,
       .expected = Vec3::right},  // yaw turns forward to the right
      {.euler = {90, 0, 0},
       .input = Vec3::forward,
       .expected = Vec3::down},  // pitch turns forward down
      {.euler = {0, 0, 90}, .input = Vec3::right, .expected = Vec3::up},  // roll turns right up
      {.euler = {0, 180, 0}, .input = Vec3::forward, .expected = Vec3::back},
      {.euler = {0, -90, 0}, .input = Vec3::forward, .expected = Vec3::left},
      {.euler = {-90, 0, 0}, .input = Vec3::forward, .expected = Vec3::up},
      // z first, then x, then y: the roll moves right to up, the pitch then turns up to
      // forward, the yaw turns forward to the right.
      {.euler = {90, 90, 90}, .input = Vec3::right, .expected = Vec3::right},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(VecNear(Quaternion::Euler(c.euler) * c.input, c.expected)) << Str(c.euler);
  }
}

// Besides the fixed components, the angles of the last check reduce to the first ones: 390 - 360 =
// 30, 405 - 720 + 360 = 45 and 780 - 720 = 60.
TEST(QuaternionEuler, MatchesKnownComponentsAndAxisComposition) {
  const Quaternion q = Quaternion::Euler(30, 45, 60);
  // Components run x, y, z, w. With half angles of 15, 22.5 and 30 degrees, w is the product of
  // the cosines plus the product of the sines: 0.7728 + 0.0495 = 0.8224.
  EXPECT_TRUE(SameRotation(q, {0.3919038f, 0.2005621f, 0.3604234f, 0.8223632f}));
  // The rightmost factor acts first, so this product rolls, then pitches, then yaws. Another order
  // of the factors would give a different rotation.
  const Quaternion composed = Quaternion::AngleAxis(45, Vec3::up) *
                              Quaternion::AngleAxis(30, Vec3::right) *
                              Quaternion::AngleAxis(60, Vec3::forward);
  EXPECT_TRUE(SameRotation(q, composed));
  EXPECT_TRUE(SameRotation(Quaternion::Euler(90, 0, 0), {0.70710678f, 0, 0, 0.70710678f}));
  // Angles beyond a full turn are the same rotation.
  EXPECT_TRUE(SameRotation(Quaternion::Euler(390, 405 - 720, 780), q));
}

TEST(QuaternionEuler, ReadsBackEachAngleIn0To360) {
  struct Case {
    Vector3 input, expected;
  };
  // At the poles only one combination of y and z matters. With x at 90 it is y - z, so 30 and 40
  // read back as -10, that is 350; with x at 270 it is y + z, giving 70. For x = 120 the
  // equivalent is 180 - 120 = 60 with y and z each turned by 180.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{0, -90, 0}, {0, 270, 0}},
      {{370, 400, 725}, {10, 40, 5}},
      {{-720, 1080, -360}, {0, 0, 0}},
      {{-1e-6f, -1e-6f, -1e-6f}, {0, 0, 0}},  // must not round up to 360
      {{80, 200, 300}, {80, 200, 300}},
      // x beyond 90 reads back as the equivalent angles with x in [-90, 90].
      {{120, 0, 0}, {60, 180, 180}},
      {{180, 0, 0}, {0, 180, 180}},
      // Poles: y and z turn about one axis; the turn goes to y.
      {{90, 30, 0}, {90, 30, 0}},
      {{270, 45, 0}, {270, 45, 0}},
      {{-90, 0, 0}, {270, 0, 0}},
      {{90, 30, 40}, {90, 350, 0}},
      {{-90, 30, 40}, {270, 70, 0}},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::Euler(c.input);
    const Vector3 read = q.eulerAngles();
    EXPECT_TRUE(EulerNear(read, c.expected)) << "from " << Str(c.input);
    for (int i = 0; i < 3; ++i) {
      // The range is half open. Adding 360 to a tiny negative angle such as -1e-6 rounds to
      // exactly 360 in float, which the upper check rejects.
      EXPECT_GE(read[i], 0.0f) << Str(c.input);
      EXPECT_LT(read[i], 360.0f) << Str(c.input);
    }
    // Rebuilding from the angles covers inputs that read back as different numbers, such as 120
    // becoming (60, 180, 180).
    EXPECT_TRUE(SameRotation(Quaternion::Euler(read), q)) << "from " << Str(c.input);
  }
}

// Runs 11 pitches against 4 yaws and 4 rolls, 176 rotations in all. The angles are not compared
// one by one, because near a pole yaw and roll can trade against each other; only the rotation
// they rebuild counts.
TEST(QuaternionEuler, NearPolesStaysFiniteAndRebuildsTheRotation) {
  const float xs[] = {89.9f,  89.99f,  89.999f, 89.9999f, 90.0f,   90.0001f,
                      90.01f, 269.99f, 270.0f,  270.001f, -89.999f};
  const float yzs[] = {0.0f, 17.0f, -135.0f, 250.0f};
  for (float x : xs) {
    for (float y : yzs) {
      for (float z : yzs) {
        const Quaternion q = Quaternion::Euler(x, y, z);
        const Vector3 read = q.eulerAngles();
        ASSERT_TRUE(testing::IsFinite(read)) << x << " " << y << " " << z;
        for (int i = 0; i < 3; ++i) {
          EXPECT_GE(read[i], 0.0f);
          EXPECT_LT(read[i], 360.0f);
        }
        // The limit is in degrees and loose on purpose: the sine of 89.99 degrees already rounds
        // to 1 in float, so a pitch this close to the pole cannot be told from 90 by its sine.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(read), q), 0.02f)
            << x << " " << y << " " << z << " read " << Str(read);
      }
    }
  }
}

TEST(QuaternionLookRotation, TurnsForwardOntoTheDirectionWithAHorizontalRight) {
  // The directions are mostly not unit length, and two are steep: one mostly down, one almost
  // straight up and leaning slightly back.
  const Vector3 directions[] = {
      {0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-3, 0, 0}, {1, 1, 1}, {0.2f, -5, 1}, {0, 0.99f, -0.01f},
  };
  for (const Vector3& dir : directions) {
    const Quaternion q = Quaternion::LookRotation(dir);
    EXPECT_TRUE(VecNear(q * Vec3::forward, Vec3::Normalized(dir))) << Str(dir);
    EXPECT_NEAR((q * Vec3::right).y, 0.0f, 1e-5f) << Str(dir);
    // The right axis is up cross direction, in that order. For (1, 0, 0) it is (0, 0, -1): facing
    // right, one's own right points back. Swapping the operands would mirror the basis.
    EXPECT_TRUE(VecNear(q * Vec3::right, Vec3::Normalized(Vec3::Cross(Vec3::up, dir)))) << Str(dir);
    EXPECT_GT((q * Vec3::up).y, 0.0f) << Str(dir);
  }
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation({1, 0, 0}), Quaternion::Euler(0, 90, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, 0, -1}), Quaternion::Euler(0, 180, 0)));
}

TEST(QuaternionLookRotation, CustomUpRollsTheRotation) {
  const Quaternion q = Quaternion::LookRotation(Vec3::forward, Vec3::right);
  EXPECT_TRUE(VecNear(q * Vec3::up, Vec3::right));
  // A roll of 90 turns right to up, so turning up to right is the opposite roll, -90, which is the
  // same as 270.
  EXPECT_TRUE(SameRotation(q, Quaternion::Euler(0, 0, 270)));
}

TEST(QuaternionLookRotation, DegenerateInputsGiveValidRotations) {
  EXPECT_EQ(Quaternion::LookRotation(Vec3::zero), Quaternion::identity());
  struct Case {
    Vector3 forward, up;
  };
  // In each case up is parallel to forward, opposite to it or zero, so their cross product
  // vanishes and gives no right axis. The loop asks only for the right forward direction and unit
  // length, leaving the roll open.
  const Case cases[] = {{{0, 1, 0}, {0, 1, 0}},
                        {{0, -2, 0}, {0, 1, 0}},
                        {{1, 0, 0}, {0, 0, 0}},
                        {{0, 0, 1}, {0, 0, 5}}};
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_TRUE(VecNear(q * Vec3::forward, Vec3::Normalized(c.forward))) << Str(c.forward);
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
  // Looking straight down is a pure pitch.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vec3::down), Quaternion::Euler(90, 0, 0)));
}

TEST(QuaternionFromToRotation, TurnsFromOntoToByTheAngleBetween) {
  struct Case {
    Vector3 from, to;
  };
  // Covers a general pair, parallel vectors of different length, exact opposites and near
  // opposites. Opposites have no single turning axis, so any half turn that lands on the target
  // passes.
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}},  {{1, 2, 3}, {-2, 0.5f, 1}}, {{0, 0, 1}, {0, 0, 3}},
      {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-2, 0, 0}},    {{1, 1, 0}, {-1, -1, 0.0001f}},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_TRUE(VecNear(q * Vec3::Normalized(c.from), Vec3::Normalized(c.to), 1e-4f))
        << Str(c.from) << " -> " << Str(c.to);
    // The rotation must be no larger than the angle between the vectors, which rules out an extra
    // twist about the target direction.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vec3::Angle(c.from, c.to), 1e-2f);
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vec3::zero, Vec3::up), Quaternion::identity());
}

TEST(QuaternionSlerp, HalfwayAndShortestPath) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  // -b is the same rotation: the result must not take the long way round.
  const Quaternion minusB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, minusB, 0.5f), Quaternion::Euler(0, 45, 0)));
  // 350 to 10 degrees of yaw passes through 0, not 180.
  const Quaternion from = Quaternion::Euler(0, 350, 0), to = Quaternion::Euler(0, 10, 0);
  // The halfway point between -10 and 10 degrees is 0, so the result is the identity.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.5f), a));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, to, 0.5f), a));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, minusB, 1.0f), b));
  // t is clamped; the unclamped form extrapolates.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
  // Twice the 45 degree turn gives the 90 degrees of b.
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, Quaternion::Euler(0, 45, 0), 2.0f), b));
  // Slerp keeps a constant speed; a quarter of the way is a quarter of the angle.
  const Quaternion wide = Quaternion::Euler(0, 160, 0);
  // A quarter of 160 is 40. A normalized linear blend would give only about 34.5 degrees here,
  // well outside the tolerance.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, wide, 0.25f)), 40.0f, 1e-3f);
  // Nearly equal rotations blend without dividing by a vanishing sine.
  const Quaternion tiny = Quaternion::AngleAxis(0.001f, Vec3::up);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, tiny, 0.5f)), 0.0005f, 1e-5f);
}

TEST(QuaternionAngle, DegreesBetweenRotations) {
  struct Case {
    Quaternion a, b;
    float expected;
  };
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  // The angle is that of the shorter way, so a yaw of 270 counts as 90, and a negated quaternion
  // is 0 away. The cosine of half of 0.01 degrees rounds to 1 in float, so an angle taken from a
  // float dot product alone would read 0 and miss by ten times the tolerance.
  const Case cases[] = {
      {.a = Quaternion::identity(), .b = Quaternion::Euler(0, 90, 0), .expected = 90.0f},
      {.a = Quaternion::identity(), .b = Quaternion::Euler(0, 270, 0), .expected = 90.0f},
      {.a = Quaternion::identity(), .b = Quaternion::Euler(0, 180, 0), .expected = 180.0f},
      {.a = q, .b = {-q.x, -q.y, -q.z, -q.w}, .expected = 0.0f},
      {.a = q, .b = q * Quaternion::AngleAxis(0.01f, {1, 2, 3}), .expected = 0.01f},
      {.a = Quaternion::Euler(0, 0, 0), .b = Quaternion::Euler(90, 0, 0), .expected = 90.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.expected, 1e-3f) << Str(c.a) << " " << Str(c.b);
  }
}

TEST(QuaternionRotateTowards, StepsByAtMostTheDeltaAndLandsOnTheTarget) {
  const Quaternion from = Quaternion::identity();
  const Quaternion to = Quaternion::Euler(0, 100, 0);
  const Quaternion step = Quaternion::RotateTowards(from, to, 30.0f);
  EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0, 30, 0)));
  // The step exceeds the 100 degrees left, so the target itself must come back, equal in every
  // component.
  EXPECT_EQ(Quaternion::RotateTowards(from, to, 100.5f), to);
  Quaternion current = from;
  float previous = Quaternion::Angle(current, to);
  // Six steps of 15 cover 90 degrees, the seventh takes the last 10 and the eighth must stay put.
  // That is why the remaining angle may equal the previous one.
  for (int i = 0; i < 8; ++i) {
    current = Quaternion::RotateTowards(current, to, 15.0f);
    const float remaining = Quaternion::Angle(current, to);
    EXPECT_LE(remaining, previous);
    previous = remaining;
  }
  EXPECT_EQ(current, to);
}

TEST(QuaternionInverse, UndoesTheRotation) {
  const Quaternion q = Quaternion::Euler(30, -70, 200);
  const Vector3 v{1, -2, 0.5f};
  EXPECT_TRUE(VecNear(Quaternion::Inverse(q) * (q * v), v));
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
  // Composition applies the right operand first.
  const Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
  EXPECT_TRUE(VecNear((yaw * pitch) * v, yaw * (pitch * v)));
  // A quaternion that is not unit still gets its true inverse.
  const Quaternion doubled{2 * q.x, 2 * q.y, 2 * q.z, 2 * q.w};
  // Negating x, y and z alone would leave a product of length 4 here; the inverse also has to
  // divide by the squared length.
  EXPECT_TRUE(SameRotation(Quaternion::Inverse(doubled) * doubled, Quaternion::identity()));
}

TEST(QuaternionGlm, ConversionKeepsTheRotation) {
  const Quaternion q = Quaternion::Euler(30, 45, 60);
  const glm::quat g = q.ToGlm();
  // The round trip below would also pass if both conversions mixed up the components in matching
  // ways, so the converted value has to rotate a vector correctly too.
  EXPECT_TRUE(VecNear(g * Vector3(1, 2, 3), q * Vector3(1, 2, 3)));
  EXPECT_EQ(Quaternion::FromGlm(g), q);
}

TEST(QuaternionCompare, ApproximateEqualityTreatsNegatedAsSame) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  EXPECT_TRUE(ApproximatelyEqual(q, {-q.x, -q.y, -q.z, -q.w}));
  EXPECT_FALSE(ApproximatelyEqual(q, Quaternion::Euler(10, 20, 30.1f)));
  // Flipping only w gives the inverse rotation, unlike flipping all four components.
  EXPECT_FALSE(ApproximatelyEqual(q, {q.x, q.y, q.z, -q.w}));
  // The operator compares exactly: even the smallest float step in w makes two quaternions
  // unequal.
  EXPECT_FALSE(q == Quaternion(q.x, q.y, q.z, std::nextafter(q.w, 2.0f)));
  EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
}

}  // namespace
}  // namespace salvo
