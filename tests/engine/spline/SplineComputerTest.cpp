/*
 * Checks how a path maps a fraction from 0 to 1 to a position with forward and up directions, and
 * how a nearby point maps back to a fraction. Paths come from MakePath or are built by hand when
 * point normals matter; Evaluate reads samples and Project inverts it. Fractions measure distance
 * along the curve rather than point index, and several checks rest on that. Samples are in world
 * space, so moving the owning object moves them too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/spline/SplineComputer.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/engine/spline/SplineTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

using testing::MakePath;
using testing::UnevenBend;
using testing::VecNear;
using SplineComputerTest = testing::EngineFixture;

TEST_F(SplineComputerTest, TheEndsAreTheFirstAndLastPoints) {
  struct Case {
    bool closed;
    Vector3 end;
  };
  // A closed path runs on from its last point to its first, so fraction 1 lands on {0, 0, 0} again
  // instead of {-20, 0, 80}.
  for (const Case& c : {Case{false, {-20, 0, 80}}, Case{true, {0, 0, 0}}}) {
    SCOPED_TRACE(c.closed ? "closed" : "open");
    const SplineComputer* path = MakePath(UnevenBend(), c.closed);
    EXPECT_TRUE(VecNear(path->Evaluate(0.0).position, {0, 0, 0}, 1e-4f));
    EXPECT_TRUE(VecNear(path->Evaluate(1.0).position, c.end, 1e-4f));
    // Fractions outside 0..1 read as the ends.
    EXPECT_TRUE(VecNear(path->Evaluate(-0.5).position, {0, 0, 0}, 1e-4f));
    EXPECT_TRUE(VecNear(path->Evaluate(1.5).position, c.end, 1e-4f));
  }
}

TEST_F(SplineComputerTest, EqualFractionStepsCoverEqualDistances) {
  // On a straight line of unevenly spaced points the fraction is the distance exactly.
  const SplineComputer* line = MakePath({{0, 0, 0}, {0, 0, 1}, {0, 0, 7}, {0, 0, 8}, {0, 0, 30}});
  EXPECT_NEAR(line->length(), 30.0, 1e-3);
  // By point index, 0.5 would be the middle point at z = 7; by distance it must be z = 15. The
  // 0.03 tolerance is a thousandth of the length.
  for (double f : {0.05, 0.2, 0.31, 0.5, 0.77, 0.95})
    EXPECT_NEAR(line->Evaluate(f).position.z, 30.0 * f, 0.03) << "at " << f;

  // On a bend the chord of each of 400 equal steps is the same within 0.3 %.
  const SplineComputer* bend = MakePath(UnevenBend());
  const int steps = 400;
  const double expected = bend->length() / steps;
  Vector3 previous = bend->Evaluate(0.0).position;
  for (int i = 1; i <= steps; ++i) {
    const Vector3 p = bend->Evaluate(static_cast<double>(i) / steps).position;
    // A chord is slightly shorter than the stretch of curve it spans, so the steps must be small
    // for chord and arc length to agree this closely.
    EXPECT_NEAR(Vec3::Distance(previous, p), expected, expected * 0.003) << "step " << i;
    previous = p;
  }
}

TEST_F(SplineComputerTest, PointsNearThePathProjectToTheirFraction) {
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    const SplineComputer* path = MakePath(UnevenBend(), closed);
    // The curve passes through every control point.
    for (const Vector3& p : UnevenBend())
      EXPECT_TRUE(VecNear(path->Project(p).position, p, 1e-3f));
    // A point 0.5 m to the side of the path at f projects back onto f.
    for (double f : {0.0, 0.013, 0.25, 0.5, 0.62, 0.9, 0.999}) {
      const SplineSample on = path->Evaluate(f);
      const Vector3 side = Vec3::Cross(on.up, on.forward);
      // Both offsets are perpendicular to forward, so the nearest point of the path stays at
      // on.position and the fraction must come back unchanged.
      const SplineSample projected = path->Project(on.position + side * 0.5f + on.up * 0.2f);
      double apart = std::abs(projected.percent - f);
      // For f = 0 a projection may answer 0.999, which is 0.001 away around the loop and not
      // 0.999.
      if (closed)  // 0 and 1 are the same place
        apart = std::min(apart, 1.0 - apart);
      // Multiplying by the length turns the fraction error into a distance, so the limit is 1 cm
      // whatever the path's length.
      EXPECT_NEAR(apart * path->length(), 0.0, 0.01) << "at " << f;
      EXPECT_TRUE(VecNear(projected.position, on.position, 0.01f));
    }
  }
}

TEST_F(SplineComputerTest, TheTrackObjectCarriesItsPath) {
  SplineComputer* path = MakePath(UnevenBend());
  // The local values are read before the transform changes; afterwards the same calls give
  // world-space results.
  const double localLength = path->length();
  const Vector3 localMiddle = path->Evaluate(0.5).position;
  const Vector3 localForward = path->Evaluate(0.5).forward;

  Transform* t = path->transform();
  t->SetPositionAndRotation({100, 5, -3}, Quaternion::Euler(0, 90, 10));
  // The scale is uniform, so every stretch grows alike and 0.5 still names the same point. An
  // uneven scale would shift the fractions.
  t->SetLocalScale(Vector3(2.f));
  EXPECT_NEAR(path->length(), 2.0 * localLength, 1e-3 * localLength);
  const SplineSample moved = path->Evaluate(0.5);
  EXPECT_TRUE(VecNear(moved.position, t->TransformPoint(localMiddle), 1e-3f));
  EXPECT_TRUE(VecNear(moved.forward, t->TransformDirection(localForward), 1e-4f));
  EXPECT_NEAR(path->Project(t->TransformPoint(localMiddle)).percent, 0.5, 1e-4);
}

TEST_F(SplineComputerTest, UpFollowsThePointNormalsAcrossTheDirectionOfTravel) {
  // A straight climb whose normals bank from up to the right.
  SplineComputer* path = GameObject::Create("path")->AddComponent<SplineComputer>();
  // The middle normal {1, 1, 0} is not of unit length and the first is not perpendicular to the
  // climb, so up has to be both projected and normalized.
  path->SetPoints({{{0, 0, 0}, {0, 1, 0}}, {{0, 5, 10}, {1, 1, 0}}, {{0, 10, 20}, {1, 0, 0}}});
  for (double f : {0.0, 0.3, 0.5, 0.8, 1.0}) {
    const SplineSample s = path->Evaluate(f);
    EXPECT_NEAR(Vec3::Dot(s.up, s.forward), 0.f, 1e-5f) << "at " << f;
    EXPECT_NEAR(Vec3::Magnitude(s.up), 1.f, 1e-5f);
  }
  const Vector3 climb = Vec3::Normalized({0, 1, 2});
  // Projecting {0, 1, 0} off the climb leaves {0, 0.8, -0.4}, which is then normalized. The last
  // normal, {1, 0, 0}, is already perpendicular to the climb and comes through unchanged.
  EXPECT_TRUE(VecNear(path->Evaluate(0.0).up,
                      Vec3::Normalized(Vec3::ProjectOnPlane(Vec3::up, climb)), 1e-4f));
  EXPECT_TRUE(VecNear(path->Evaluate(1.0).up, {1, 0, 0}, 1e-4f));
}

TEST_F(SplineComputerTest, RepeatedAndMissingPointsGiveFiniteSamples) {
  struct Case {
    const char* name;
    std::vector<Vector3> points;
    double length;
  };
  // The repeated inner point adds a segment of zero length, so the total stays 5 + 0 + 5 = 10. The
  // first three paths have no direction of their own, yet samples must still carry unit vectors.
  const std::vector<Case> cases = {
      {.name = "none", .points = {}, .length = 0.0},
      {.name = "one", .points = {{1, 2, 3}}, .length = 0.0},
      {.name = "all at one place", .points = {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, .length = 0.0},
      {.name = "repeated inner point",
       .points = {{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 10}},
       .length = 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SplineComputer* path = MakePath(c.points);
    EXPECT_NEAR(path->length(), c.length, 1e-3);
    for (double f : {0.0, 0.5, 1.0}) {
      const SplineSample s = path->Evaluate(f);
      // A NaN or infinity in one term makes the whole sum non-finite, so one check covers all
      // three.
      EXPECT_TRUE(std::isfinite(s.position.x + s.forward.x + s.up.x));
      EXPECT_NEAR(Vec3::Magnitude(s.forward), 1.f, 1e-5f);
      EXPECT_NEAR(Vec3::Magnitude(s.up), 1.f, 1e-5f);
    }
    EXPECT_TRUE(std::isfinite(path->Project({4, 4, 4}).percent));
  }
}

}  // namespace
}  // namespace salvo
