/*
 * Drives one navigation agent through whole engine frames and checks where it stands, which way it
 * faces and what path it reports. The fixture creates the agent and runs a frame so that it has
 * started; each test then sets its tuning, gives it a destination and steps time with Frames, 60
 * frames to the second. Position is read from the transform, so the tests see what the rest of the
 * engine would see.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class NavMeshAgentTest : public testing::EngineFixture {
 protected:
  // The base set-up has to run first, since the object is created inside the engine it prepares.
  void SetUp() override {
    EngineFixture::SetUp();
    agent = GameObject::Create("walker")->AddComponent<NavMeshAgent>();
    Frames(1);  // started
  }
  Vector3 Position() const { return agent->transform()->position(); }
  NavMeshAgent* agent = nullptr;
};

// One straight walk along x. Distances are in world units and angularSpeed is in degrees per
// second; an acceleration of 0 means full speed at once.
struct WalkCase {
  const char* name;
  float stoppingDistance;
  float acceleration;
  float speed;
  float destinationX;
  float angularSpeed = 120.f;
};

class NavWalkTest : public NavMeshAgentTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(NavWalkTest, ReachesTheStoppingDistanceFacingItsWayWithoutPassingIt) {
  const WalkCase& c = GetParam();
  agent->stoppingDistance = c.stoppingDistance;
  agent->acceleration = c.acceleration;
  agent->speed = c.speed;
  agent->angularSpeed = c.angularSpeed;
  ASSERT_TRUE(agent->SetDestination({c.destinationX, 5.f, 0.f}));  // brought down to y = 0
  EXPECT_FLOAT_EQ(agent->destination().y, 0.f);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_NEAR(agent->remainingDistance(), c.destinationX, 1e-5f);

  // The loop ends when the agent drops its path on arrival; the cap of 600 frames, 10 seconds,
  // keeps an agent that never arrives from hanging the test.
  for (int frame = 0; frame < 600 && agent->hasPath(); ++frame) {
    Frames(1);
    const float remaining = agent->remainingDistance();
    // The way is a straight line along x, so the distance left must match the gap in x on every
    // frame, including the last.
    EXPECT_NEAR(remaining, c.destinationX - Position().x, 1e-4f);
    EXPECT_GE(remaining, c.stoppingDistance - 1e-4f) << "passed the stopping point";
    EXPECT_LE(Vec3::Magnitude(agent->velocity()), c.speed + 1e-3f);
  }
  EXPECT_FALSE(agent->hasPath());
  EXPECT_NEAR(agent->remainingDistance(), c.stoppingDistance, 1e-3f);
  EXPECT_NEAR(Position().y, 0.f, 1e-6f);
  EXPECT_TRUE(Vec3::ApproximatelyEqual(agent->velocity(), Vec3::zero, 1e-6f));
  // The agent starts out facing forward, so it must have finished a quarter turn by the time it
  // stops.
  EXPECT_TRUE(Vec3::ApproximatelyEqual(agent->transform()->forward(), Vec3::right, 1e-3f));

  // Standing at its stop, it stays.
  const Vector3 stop = Position();
  Frames(30);
  EXPECT_TRUE(Vec3::ApproximatelyEqual(Position(), stop, 1e-6f));
}

// SlowStart never reaches its speed limit: gaining 0.5 per second over all 9 units gives at most
// 3, below 3.5. FastOverShortWay would move 100 / 60, about 1.67 units, in a frame with only 1 to
// go; its angular speed allows about 167 degrees a frame, enough for the quarter turn in one.
INSTANTIATE_TEST_SUITE_P(Walks, NavWalkTest,
                         ::testing::Values(WalkCase{.name = "ToThePoint",
                                                    .stoppingDistance = 0.f,
                                                    .acceleration = 8.f,
                                                    .speed = 3.5f,
                                                    .destinationX = 10.f},
                                           WalkCase{.name = "StopsShort",
                                                    .stoppingDistance = 2.f,
                                                    .acceleration = 8.f,
                                                    .speed = 3.5f,
                                                    .destinationX = 10.f},
                                           WalkCase{.name = "SlowStart",
                                                    .stoppingDistance = 1.f,
                                                    .acceleration = 0.5f,
                                                    .speed = 3.5f,
                                                    .destinationX = 10.f},
                                           // Full speed at once: one frame would pass it
                                           // (and it turns only while it walks).
                                           WalkCase{.name = "FastOverShortWay",
                                                    .stoppingDistance = 0.f,
                                                    .acceleration = 0.f,
                                                    .speed = 100.f,
                                                    .destinationX = 1.f,
                                                    .angularSpeed = 1e4f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(NavMeshAgentTest, TurnsTowardsItsWayAtTheAngularSpeed) {
  agent->angularSpeed = 120.f;
  agent->SetDestination({-20, 0, 0});  // a quarter turn to the left of its forward
  Frames(15);                          // 0.25 s: 30 degrees
  EXPECT_NEAR(Vec3::Angle(agent->transform()->forward(), Vec3::forward), 30.f, 0.5f);
  // One more second allows 120 degrees, twice the 60 that are left, so the turn must end on the
  // direction and not swing past it.
  Frames(60);
  EXPECT_TRUE(Vec3::ApproximatelyEqual(agent->transform()->forward(), Vec3::left, 1e-3f));
  EXPECT_NEAR(agent->transform()->up().y, 1.f, 1e-5f);  // stays upright
}

TEST_F(NavMeshAgentTest, StandsOnTheGroundHeightAlongTheWay) {
  // The ground is a slope that rises by half a unit for each unit of x, so a wrong height shows up
  // as soon as the agent moves.
  agent->groundHeight = [](const Vector3& p) { return 1.f + 0.5f * p.x; };
  // The given height of 9 is replaced by the ground height at x = 0, which is 1.
  agent->Warp({0, 9, 0});
  EXPECT_NEAR(Position().y, 1.f, 1e-6f);
  agent->SetDestination({6, 0, 0});
  for (int frame = 0; frame < 240; ++frame) {
    Frames(1);
    ASSERT_NEAR(Position().y, 1.f + 0.5f * Position().x, 1e-5f);
  }
  EXPECT_NEAR(Position().x, 6.f, 1e-4f);
  // The destination is put on the ground as well: 1 + 0.5 * 6 = 4.
  EXPECT_NEAR(agent->destination().y, 4.f, 1e-6f);
}

TEST_F(NavMeshAgentTest, StoppingHaltsAndKeepsThePath) {
  agent->SetDestination({10, 0, 0});
  Frames(60);
  agent->isStopped = true;
  // One frame passes before the position is noted, so the check covers standing still and not the
  // frame in which the stop takes hold.
  Frames(1);
  const Vector3 held = Position();
  Frames(30);
  EXPECT_TRUE(Vec3::ApproximatelyEqual(Position(), held, 1e-6f));
  EXPECT_TRUE(agent->hasPath());
  // No new destination is given: the agent has to finish the walk on the path it kept.
  agent->isStopped = false;
  Frames(300);
  EXPECT_NEAR(Position().x, 10.f, 1e-4f);
}

TEST_F(NavMeshAgentTest, ASwitchedOffAgentFreezesAndRefusesOrders) {
  agent->SetDestination({10, 0, 0});
  Frames(30);
  agent->SetEnabled(false);
  const Vector3 held = Position();
  // Both orders must report failure, and the refused destination must not replace the old one,
  // whose x is still 10 at the end.
  EXPECT_FALSE(agent->SetDestination({-10, 0, 0}));
  EXPECT_FALSE(agent->Warp({5, 0, 5}));
  Frames(30);
  EXPECT_TRUE(Vec3::ApproximatelyEqual(Position(), held, 1e-6f));
  EXPECT_FLOAT_EQ(agent->destination().x, 10.f);
}

}  // namespace
}  // namespace salvo
