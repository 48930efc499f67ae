// The per-step sync visits only records whose transforms changed: these tests move
// transforms in the ways that reach a collider indirectly and check the world follows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/engine/physics/PhysicsFixture.h"

namespace salvo::testing {
namespace {

class ChangedSyncTest : public PhysicsFixture {
 protected:
  // The name of what a ray straight down at (x, z) hits first, or "".
  static std::string HitDown(float x, float z) {
    RaycastHit hit;
    if (!Physics::Raycast(Ray(Vector3(x, 50.f, z), Vector3(0, -1, 0)), hit))
      return "";
    return hit.collider->gameObject()->name();
  }
};

enum class Holder { kStatic, kKinematicBody, kTriggerOfBody };

struct ParentCase {
  const char* name;
  Holder holder;
};
void PrintTo(const ParentCase& c, std::ostream* os) {
  *os << c.name;
}

class ParentMoveTest : public ChangedSyncTest, public ::testing::WithParamInterface<ParentCase> {};

// A collider two levels under a moved root follows it, step after step, although only the
// root's transform was set, and the collider's own pose was never read in between.
TEST_P(ParentMoveTest, ColliderFollowsAMovedAncestor) {
  GameObject* root = GameObject::Create("root");
  GameObject* middle = GameObject::Create("middle", root->transform());
  middle->transform()->SetLocalPosition(Vector3(1.f, 0.f, 0.f));
  GameObject* box = Box("box", Vector3(1.f, 0.f, 0.f), Vector3(0.5f), middle->transform());
  if (GetParam().holder == Holder::kKinematicBody)
    Body(middle, true);
  if (GetParam().holder == Holder::kTriggerOfBody) {
    Body(middle, true);
    box->GetComponent<BoxCollider>()->SetIsTrigger(true);
  }
  Frames(2);
  EXPECT_EQ(HitDown(1.f, 0.f), "box");
  for (int move = 1; move <= 3; ++move) {
    root->transform()->SetPosition(Vector3(0.f, 0.f, 5.f * move));
    root->transform()->SetPosition(Vector3(0.f, 0.f, 10.f * move));  // twice before a step
    Frames(1);
    EXPECT_EQ(HitDown(1.f, 10.f * move), "box") << "move " << move;
    EXPECT_EQ(HitDown(1.f, 10.f * (move - 1)), "") << "move " << move;
  }
}

INSTANTIATE_TEST_SUITE_P(Holders, ParentMoveTest,
                         ::testing::Values(ParentCase{"Static", Holder::kStatic},
                                           ParentCase{"KinematicBody", Holder::kKinematicBody},
                                           ParentCase{"TriggerOfBody", Holder::kTriggerOfBody}),
                         [](const ::testing::TestParamInfo<ParentCase>& testInfo) {
                           return std::string(testInfo.param.name);
                         });

// A child right under its body rides it unvisited; its own moves, and its moves once it was
// put under another object (still part of the body), must still reach the body's shape.
TEST_F(ChangedSyncTest, ChildOfABodyFollowsItsOwnMovesAndItsNewParent) {
  GameObject* section = GameObject::Create("section");
  Body(section, true);
  GameObject* a = Box("a", Vector3(0.f), Vector3(0.5f), section->transform());
  Box("b", Vector3(3.f, 0.f, 0.f), Vector3(0.5f), section->transform());
  Frames(2);
  section->transform()->SetPosition(Vector3(0.f, 0.f, 4.f));
  Frames(1);
  EXPECT_EQ(HitDown(0.f, 4.f), "a");
  EXPECT_EQ(HitDown(3.f, 4.f), "b");

  a->transform()->SetLocalPosition(Vector3(-3.f, 0.f, 0.f));
  Frames(1);
  EXPECT_EQ(HitDown(-3.f, 4.f), "a");
  EXPECT_EQ(HitDown(0.f, 4.f), "");

  GameObject* holder = GameObject::Create("holder", section->transform());
  a->transform()->SetParent(holder->transform());
  Frames(1);
  holder->transform()->SetLocalPosition(Vector3(0.f, 0.f, 2.f));
  Frames(1);
  EXPECT_EQ(HitDown(-3.f, 6.f), "a");
  EXPECT_EQ(HitDown(-3.f, 4.f), "");
}

// A kinematic body moved once is awake and falls asleep after keeping still; woken, it falls
// asleep again.
TEST_F(ChangedSyncTest, KinematicBodyFallsAsleepAgainAfterAMoveAndAfterWakeUp) {
  GameObject* crate = Box("crate", Vector3(0.f));
  Rigidbody* rb = Body(crate, true);
  Frames(2);
  EXPECT_TRUE(rb->IsSleeping());
  crate->transform()->SetPosition(Vector3(1.f, 0.f, 0.f));
  Frames(1);
  EXPECT_FALSE(rb->IsSleeping());
  Frames(3);
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  Frames(3);
  EXPECT_TRUE(rb->IsSleeping());
}

}  // namespace
}  // namespace salvo::testing
