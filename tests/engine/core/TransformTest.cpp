/*
 * Checks the transform hierarchy: how local poses combine into world poses, how reparenting and
 * sibling order behave, and how changed transforms are reported to a watcher. Poses are set on one
 * transform and read from another, often after an ancestor has moved, so a stale cached pose shows
 * up as a wrong position. The watcher test depends on order, as each TakeChanged call empties the
 * list for the checks that follow it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

using TransformTest = testing::EngineFixture;

// Compares axis by axis with a tolerance, since rotations leave rounding errors. A failure is
// reported at the lines in here, not at the caller's.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, ChildWorldPoseComposesParentPositionRotationAndScale) {
  Transform* parent = GameObject::Create("p")->transform();
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  Transform* child = GameObject::Create("c", parent)->transform();
  child->SetLocalPosition({0, 0, 1});

  // Yaw 90 turns local forward into world right; scale 2 doubles the offset.
  ExpectNear(child->position(), {12, 0, 0});
  ExpectNear(child->forward(), {1, 0, 0});
  ExpectNear(child->lossyScale(), {2, 2, 2});
  // Position, rotation and scale are all undone: the world offset (2, 0, 0) turns back to (0, 0,
  // 2) and is halved to (0, 0, 1).
  ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});
  // A direction ignores scale, so its length stays 1 where a point's offset would be halved.
  ExpectNear(parent->InverseTransformDirection({1, 0, 0}), {0, 0, 1});

  // The cache must follow a change of an ancestor.
  parent->SetPosition({0, 5, 0});
  // Rotation and scale are unchanged, so the child keeps its offset of (2, 0, 0), now measured
  // from (0, 5, 0).
  ExpectNear(child->position(), {2, 5, 0});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalPoseAsAsked) {
  Transform* a = GameObject::Create("a")->transform();
  a->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 45, 0));
  a->SetLocalScale({2, 1, 1});
  Transform* b = GameObject::Create("b")->transform();
  b->SetPositionAndRotation({-4, 0, 7}, Quaternion::Euler(30, 0, 10));

  const Vector3 worldPos = b->position();
  const Quaternion worldRot = b->rotation();
  // With true, the local pose is worked out afresh against a, so that b stays put in the world.
  b->SetParent(a, true);
  ExpectNear(b->position(), worldPos);
  EXPECT_TRUE(ApproximatelyEqual(b->rotation(), worldRot, 1e-4f));
  EXPECT_EQ(b->parent(), a);

  // Read after the first reparenting, as that call changed it.
  const Vector3 local = b->localPosition();
  Transform* c = GameObject::Create("c")->transform();
  c->SetPosition({100, 0, 0});
  // With false the local numbers are kept and b jumps in the world, here to about x = 96.8, as its
  // local x is about -3.2.
  b->SetParent(c, false);
  ExpectNear(b->localPosition(), local);
  ExpectNear(b->position(), c->TransformPoint(local));
}

TEST_F(TransformTest, ChildrenKeepSiblingOrderAndFindByPath) {
  Transform* root = GameObject::Create("root")->transform();
  Transform* x = GameObject::Create("x", root)->transform();
  Transform* y = GameObject::Create("y", root)->transform();
  GameObject::Create("deep", y);
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->GetChild(0), x);
  // Moves y from index 1 to 0 and so pushes x to 1.
  y->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), y);
  EXPECT_EQ(x->GetSiblingIndex(), 1);
  EXPECT_EQ(root->Find("y/deep")->gameObject()->name(), "deep");
  // A path fails as a whole when its last part is missing, even though y exists.
  EXPECT_EQ(root->Find("y/none"), nullptr);
}

TEST_F(TransformTest, LookAtAndRotateAround) {
  Transform* t = GameObject::Create("t")->transform();
  t->SetPosition({0, 0, 0});
  t->LookAt(Vector3(5, 0, 0));
  // The target is five units away, but forward has length 1.
  ExpectNear(t->forward(), {1, 0, 0});

  t->SetPosition({1, 0, 0});
  t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  // A positive quarter turn about +y takes +x to -z, the same sense in which a yaw of 90 takes +z
  // to +x.
  ExpectNear(t->position(), {0, 0, -1});
}

// Always-on assertions a caller can trip (run in a fresh copy of the binary).
using TransformDeathTest = TransformTest;

// What a watcher takes: world-watched transforms after any change above them (also when it
// took them while their pose was stale), local-watched ones only after their own changes,
// nothing for a destroyed one.
TEST_F(TransformTest, ChangedListHoldsWhatAWatcherMustSee) {
  GameObject* root = GameObject::Create("root");
  GameObject* world = GameObject::Create("world", root->transform());
  GameObject* local = GameObject::Create("local", root->transform());
  GameObject* gone = GameObject::Create("gone", root->transform());
  // The tags 1, 2 and 3 differ so that the sums below identify which two transforms were reported,
  // whatever their order.
  world->transform()->SetWatch(Transform::Watch::kWorld, 1);
  local->transform()->SetWatch(Transform::Watch::kLocal, 2);
  gone->transform()->SetWatch(Transform::Watch::kWorld, 3);
  std::vector<Transform*> changed;
  Transform::TakeChanged(changed);
  // Setting a watch counts as a first change, so all three are reported once. Taking them here
  // also clears the way for the next checks.
  EXPECT_EQ(changed.size(), 3u);

  // Twice, and nobody reads a pose in between: each change above must still reach `world`.
  for (int move = 1; move <= 2; ++move) {
    root->transform()->SetPosition(Vector3(static_cast<float>(move), 0.f, 0.f));
    Transform::TakeChanged(changed);
    ASSERT_EQ(changed.size(), 2u) << "move " << move;
    // 1 + 3, the two world watchers. `local` moved in the world as well, but its own local pose
    // did not change.
    EXPECT_EQ(changed[0]->watchTag() + changed[1]->watchTag(), 4);
  }
  // Two changes before one take must still give a single entry.
  local->transform()->SetLocalPosition(Vector3(0.f, 1.f, 0.f));
  local->transform()->SetLocalPosition(Vector3(0.f, 2.f, 0.f));
  root->transform()->SetPosition(Vector3(5.f, 0.f, 0.f));
  Object::Destroy(gone);
  FrameLoop::RunFrame(FrameLoop::kHeadlessFrameSeconds);
  Transform::TakeChanged(changed);
  ASSERT_EQ(changed.size(), 2u);
  // 1 + 2: `world` through the root's move and `local` through its own. That move also affected
  // `gone`, which was destroyed before the take.
  EXPECT_EQ(changed[0]->watchTag() + changed[1]->watchTag(), 3);
  Transform::TakeChanged(changed);
  // The earlier entries are gone from the caller's vector too, so a take replaces its contents and
  // does not append.
  EXPECT_TRUE(changed.empty());
}

TEST_F(TransformDeathTest, DestroyingATransformInsteadOfItsObjectStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GameObject* go = GameObject::Create("a");
  // The stop must come from the Destroy call itself, as no frame runs here to carry the request
  // out.
  EXPECT_DEATH(Object::Destroy(go->transform()), "destroy the game object, not its transform");
}

}  // namespace
}  // namespace salvo
