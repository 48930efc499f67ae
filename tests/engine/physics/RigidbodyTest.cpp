/*
 * Drives rigid bodies by advancing frames and compares their velocity, position and rotation with
 * values worked out by hand. The tests build boxes and bodies with the fixture's Box and Body,
 * apply forces or settings, and read the body or its transform. Frames counts frames, not physics
 * steps: 60 frames are 1 s and hold 50 steps of 0.02 s, so the expected values depend on the frame
 * counts. Bodies made in one test share a world, so tests that loop over cases keep them apart by
 * distance or by destroying the last body.
 */
#include <gtest/gtest.h>

#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace salvo::testing {
namespace {

class RigidbodyTest : public PhysicsFixture {
 protected:
  // A dynamic unit box of 1 kg without gravity at `position`.
  Rigidbody* FreeBody(Vector3 position = Vector3(0.f)) {
    // The first flag makes a body kinematic, the second gives it gravity; without gravity the
    // velocity shows the effect of the applied forces alone.
    return Body(Box("body", position), false, false);
  }
};

TEST_F(RigidbodyTest, ExplosionPushesAwayAndFallsOffToZeroAtTheRadius) {
  struct Case {
    Vector3 bodyAt;
    float upwards;
    Vector3 velocity;  // after an impulse of 10 from the origin, radius 5, on 1 kg
  };
  // Strength falls linearly with distance: 10 * (1 - 1/5) = 8 at 1 m, 10 * (1 - 4/5) = 2 at 4 m.
  // With upwards = 1 the direction is taken as if the blast sat 1 lower, (1, 1, 0) normalised,
  // while the strength keeps the true distance and stays 8.
  const Case cases[] = {
      {.bodyAt = {1, 0, 0}, .upwards = 0.f, .velocity = {8, 0, 0}},
      {.bodyAt = {0, 0, -4}, .upwards = 0.f, .velocity = {0, 0, -2}},
      {.bodyAt = {5, 0, 0}, .upwards = 0.f, .velocity = {0, 0, 0}},
      {.bodyAt = {7, 0, 0}, .upwards = 0.f, .velocity = {0, 0, 0}},
      // At the centre: straight up, full force.
      {.bodyAt = {0, 0, 0}, .upwards = 0.f, .velocity = {0, 10, 0}},
      {.bodyAt = {1, 0, 0}, .upwards = 1.f, .velocity = {8 * 0.70710678f, 8 * 0.70710678f, 0}},
  };
  for (const Case& c : cases) {
    Rigidbody* rb = FreeBody(c.bodyAt);
    rb->AddExplosionForce(10.f, Vector3(0.f), 5.f, c.upwards, ForceMode::kImpulse);
    // No frame runs before this read, so the impulse has to change the velocity at once.
    const Vector3 v = rb->velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4f) << c.bodyAt.x << "," << c.bodyAt.z;
    EXPECT_NEAR(v.y, c.velocity.y, 1e-4f) << c.bodyAt.x << "," << c.bodyAt.z;
    EXPECT_NEAR(v.z, c.velocity.z, 1e-4f) << c.bodyAt.x << "," << c.bodyAt.z;
    // Two cases use (1, 0, 0), so each body goes before the next is made.
    Object::Destroy(rb->gameObject());
    Frames(1);
  }
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndTime) {
  struct Case {
    ForceMode mode;
    float speedAfterOneStep;  // 2 kg pushed by 1 along x
  };
  // Only kForce and kImpulse divide by the 2 kg; only kForce and kAcceleration multiply by the
  // 0.02 s step.
  const Case cases[] = {
      {.mode = ForceMode::kForce, .speedAfterOneStep = 0.5f * 0.02f},
      {.mode = ForceMode::kAcceleration, .speedAfterOneStep = 0.02f},
      {.mode = ForceMode::kImpulse, .speedAfterOneStep = 0.5f},
      {.mode = ForceMode::kVelocityChange, .speedAfterOneStep = 1.f},
  };
  for (const Case& c : cases) {
    // The mode's numeric value spaces the bodies 10 apart along z, since earlier ones stay in the
    // world.
    Rigidbody* rb = FreeBody(Vector3(0, 0, 10.f * static_cast<float>(c.mode)));
    rb->SetMass(2.f);
    rb->SetAngularDrag(0.f);
    rb->AddForce(Vector3(1, 0, 0), c.mode);
    Frames(2);  // one step
    EXPECT_NEAR(rb->velocity().x, c.speedAfterOneStep, 1e-4f) << static_cast<int>(c.mode);
  }
}

TEST_F(RigidbodyTest, KinematicBodySwitchedToDynamicFalls) {
  Rigidbody* rb = Body(Box("fragment", Vector3(0, 10, 0)), true);
  Frames(30);
  EXPECT_FLOAT_EQ(rb->transform()->position().y, 10.f);
  EXPECT_TRUE(rb->IsSleeping());

  rb->SetIsKinematic(false);
  // In 0.5 s free fall covers about 1.2 m and reaches about 4.9 m/s, so both limits below leave
  // some room.
  Frames(30);
  EXPECT_LT(rb->transform()->position().y, 9.f);
  EXPECT_LT(rb->velocity().y, -3.f);
}

TEST_F(RigidbodyTest, BodiesOfOneCollisionGroupPassThroughEachOther) {
  // A box falls onto a box resting on a static floor: it lands on the lower box unless both
  // share a non-zero group (a kinematic lower box too); the floor holds them all.
  struct Case {
    int lowerGroup, upperGroup;
    bool lowerKinematic;
    float upperRestsAt;  // centre height: 1.5 on the lower box, 0.5 through it
  };
  const Case cases[] = {
      {.lowerGroup = 0, .upperGroup = 0, .lowerKinematic = false, .upperRestsAt = 1.5f},
      {.lowerGroup = 1, .upperGroup = 1, .lowerKinematic = false, .upperRestsAt = 0.5f},
      {.lowerGroup = 1, .upperGroup = 2, .lowerKinematic = false, .upperRestsAt = 1.5f},
      {.lowerGroup = 0, .upperGroup = 1, .lowerKinematic = false, .upperRestsAt = 1.5f},
      {.lowerGroup = 1, .upperGroup = 1, .lowerKinematic = true, .upperRestsAt = 0.5f},
      {.lowerGroup = 0, .upperGroup = 1, .lowerKinematic = true, .upperRestsAt = 1.5f},
  };
  float x = 0.f;
  for (const Case& c : cases) {
    x += 10.f;
    // The top face lies at y = 0, which puts the centre of a unit box resting on it at 0.5.
    Box("floor", Vector3(x, -0.5f, 0), Vector3(4, 1, 4));
    Rigidbody* lower = Body(Box("lower", Vector3(x, 0.5f, 0)), c.lowerKinematic);
    Rigidbody* upper = Body(Box("upper", Vector3(x, 3.f, 0)), false);
    lower->SetCollisionGroup(c.lowerGroup);
    upper->SetCollisionGroup(c.upperGroup);
    // 2.5 s: the longest fall, from 3 to 0.5, takes about 0.7 s and the rest is for settling.
    Frames(150);
    EXPECT_NEAR(upper->transform()->position().y, c.upperRestsAt, 0.1f)
        << c.lowerGroup << "/" << c.upperGroup << (c.lowerKinematic ? " kinematic" : "");
    EXPECT_NEAR(lower->transform()->position().y, 0.5f, 0.1f);
  }
}

TEST_F(RigidbodyTest, GravityIsASetting) {
  for (float g : {9.81f, 4.905f}) {
    Physics::SetGravity(Vector3(0, -g, 0));
    EXPECT_EQ(Physics::gravity(), Vector3(0, -g, 0));
    Rigidbody* rb = Body(Box("faller", Vector3(100.f * g, 0, 0)), false);
    Rigidbody* floating = Body(Box("floater", Vector3(100.f * g, 0, 10)), false, false);
    Frames(60);  // 50 steps, 1 s
    // After 1 s the speed equals g; the tolerance is what a single step adds.
    EXPECT_NEAR(rb->velocity().y, -g, g * 0.02f);
    EXPECT_FLOAT_EQ(floating->transform()->position().y, 0.f);
  }
}

TEST_F(RigidbodyTest, FreezeConstraintsHoldTheirAxes) {
  Rigidbody* rb = Body(Box("slider", Vector3(0.f)), false);
  rb->SetConstraints(RigidbodyConstraints::kFreezePositionY |
                     RigidbodyConstraints::kFreezeRotation);
  rb->AddForce(Vector3(2, 0, 0), ForceMode::kVelocityChange);
  rb->AddTorque(Vector3(0, 5, 5), ForceMode::kVelocityChange);
  Frames(30);
  EXPECT_FLOAT_EQ(rb->transform()->position().y, 0.f);
  EXPECT_GT(rb->transform()->position().x, 0.5f);
  EXPECT_TRUE(ApproximatelyEqual(rb->transform()->rotation(), Quaternion::identity()));

  // The same body must turn once freed, which shows that the constraints were what held it.
  rb->SetConstraints(RigidbodyConstraints::kNone);
  rb->AddTorque(Vector3(0, 5, 0), ForceMode::kVelocityChange);
  Frames(10);
  EXPECT_FALSE(ApproximatelyEqual(rb->transform()->rotation(), Quaternion::identity(), 1e-2f));
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
  Rigidbody* rb = FreeBody();
  rb->SetVelocity(Vector3(1, 0, 0));
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  Frames(10);
  EXPECT_FLOAT_EQ(rb->transform()->position().x, 0.f);
  rb->AddForce(Vector3(1, 0, 0), ForceMode::kVelocityChange);
  // Checked before any frame runs: AddForce itself has to wake the body.
  EXPECT_FALSE(rb->IsSleeping());
  Frames(10);
  EXPECT_GT(rb->transform()->position().x, 0.1f);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesDynamicBodies) {
  Rigidbody* pusher = Body(Box("pusher", Vector3(-2, 0, 0)), true);
  Rigidbody* crate = FreeBody(Vector3(0, 0, 0));
  for (int step = 1; step <= 60; ++step) {
    // The facing sides start 1 m apart and would meet after 20 frames. The last target is -2 +
    // 0.05 * 60 = 1, so the pusher's front ends at 1.5 and the crate's centre must be beyond that.
    pusher->MovePosition(Vector3(-2.f + 0.05f * step, 0, 0));
    Frames(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 1.f, 1e-4f);
  EXPECT_GT(crate->transform()->position().x, 1.5f);
}

TEST_F(RigidbodyTest, InterpolatedBodyShowsAPoseBetweenSteps) {
  Rigidbody* rb = FreeBody();
  rb->SetInterpolation(RigidbodyInterpolation::kInterpolate);
  rb->SetVelocity(Vector3(1, 0, 0));
  // 7 frames are 0.1167 s: 5 whole steps and a remainder of about 0.83 of a step, so the shown x
  // is near 0.097 against a simulated 0.1. With 6 frames the remainder would be zero and the
  // strict comparisons could fail.
  Frames(7);
  // The physics pose moves in 0.02 m steps; the drawn pose lies between the last two.
  const float shown = rb->transform()->position().x;
  const float simulated = rb->position().x;
  EXPECT_LT(shown, simulated);
  EXPECT_GT(shown, simulated - 0.02f);
  // Showing it is not a teleport.
  Frames(3);
  // If the drawn pose were written back into the simulation, the body would lose ground and fall
  // short of 8 * 0.02 = 0.16.
  EXPECT_NEAR(rb->position().x, 0.16f, 1e-3f);  // 8 steps in 10 frames
}

TEST_F(RigidbodyTest, HingeHoldsABodyOnItsAxis) {
  Rigidbody* door = Body(Box("door", Vector3(0.5f, 0, 0), Vector3(1, 2, 0.1f)), false);
  auto* hinge = door->gameObject()->AddComponent<HingeJoint>();
  // Half the door's width from its centre at x = 0.5, which puts the hinge line at x = 0; the
  // impulse below hits the free edge, 1 m away.
  hinge->SetAnchor(Vector3(-0.5f, 0, 0));
  hinge->SetAxis(Vector3(0, 1, 0));
  door->AddForceAtPosition(Vector3(0, 0, 1), Vector3(1, 0, 0), ForceMode::kImpulse);
  Frames(30);
  // Swung about the hinge line x = 0: the centre stays 0.5 m from it and does not fall.
  const Vector3 p = door->transform()->position();
  EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 0.5f, 0.02f);
  EXPECT_NEAR(p.y, 0.f, 0.02f);
  // A door that never moved would pass the two checks above; this one requires a swing, in either
  // direction.
  EXPECT_GT(std::abs(p.z), 0.1f);
}

}  // namespace
}  // namespace salvo::testing
