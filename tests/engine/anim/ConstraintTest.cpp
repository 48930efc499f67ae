/*
 * Attaches constraints to objects, runs frames and compares the resulting world or local
 * transforms with values worked out by hand. Parents with their own position, rotation or scale
 * are used so that a result written in the wrong space would show. The last test pairs a
 * constraint with an animator to fix their order within a frame.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParentConstraint.h"
#include "engine/anim/PositionConstraint.h"
#include "engine/anim/RotationConstraint.h"
#include "engine/anim/ScaleConstraint.h"
#include "engine/core/GameObject.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/engine/math/MathTestUtil.h"

namespace salvo {
namespace {

using testing::Ramp;

class ConstraintTest : public testing::AnimFixture {
 protected:
  // Creates a root object, so the given position is its world and its local position alike.
  Transform* Make(const char* name, Vector3 position) {
    Transform* t = GameObject::Create(name)->transform();
    t->SetPosition(position);
    return t;
  }
};

TEST_F(ConstraintTest, PositionFollowsWeightedSourcesOnlyWhileActive) {
  Transform* a = Make("a", {0, 0, 0});
  Transform* b = Make("b", {4, 0, 0});
  Transform* parent = Make("parent", {0, 1, 0});
  Transform* frame = GameObject::Create("frame", parent)->transform();
  auto* c = frame->gameObject()->AddComponent<PositionConstraint>();
  c->AddSource({a, 1.f});
  c->AddSource({b, 3.f});
  c->translationOffset = {0, 0, 2};

  // The frame object sits at its parent's position, showing that adding sources moves nothing yet.
  Frames(1);
  EXPECT_EQ(frame->position(), Vector3(0, 1, 0));  // inactive until switched on
  c->constraintActive = true;
  Frames(1);
  // The weights are normalized: (0 * 1 + 4 * 3) / 4 gives x = 3, and the offset then adds 2 to z.
  // The parent's y of 1 does not leak into the result.
  EXPECT_TRUE(testing::VecNear(frame->position(), Vector3(3, 0, 2)));

  // Under the parent the full target is (3, -1, 2) in local space, and half of that is (1.5, -0.5,
  // 1).
  c->weight = 0.5f;  // halfway from rest (local origin) to the sources
  Frames(1);
  EXPECT_TRUE(testing::VecNear(frame->localPosition(), Vector3(1.5f, -0.5f, 1)));

  c->weight = 1.f;
  Object::Destroy(b->gameObject());
  Frames(2);  // a destroyed source drops out
  // With b gone the remaining weight belongs to a, so x falls back to 0 and the offset stays.
  EXPECT_TRUE(testing::VecNear(frame->position(), Vector3(0, 0, 2)));

  c->constraintActive = false;
  // Moves the source after switching off, to show that the object holds its last position and does
  // not return to rest.
  a->SetPosition({9, 9, 9});
  Frames(1);
  EXPECT_TRUE(testing::VecNear(frame->position(), Vector3(0, 0, 2)));
}

TEST_F(ConstraintTest, RotationFacesTheSourceUnderATurnedParentWithItsOffset) {
  Transform* camera = Make("camera", {0, 0, 0});
  camera->SetRotation(Quaternion::Euler(20, 30, 0));
  Transform* ship = Make("ship", {5, 0, 0});
  ship->SetRotation(Quaternion::Euler(0, -70, 10));
  Transform* bar = GameObject::Create("bar", ship)->transform();
  auto* c = bar->gameObject()->AddComponent<RotationConstraint>();
  c->AddSource({camera, 1.f});
  c->rotationOffset = {0, 180, 0};
  c->constraintActive = true;
  Frames(1);
  // The offset multiplies on the right, so it turns about the source's own axes; the ship's
  // rotation has to cancel out.
  EXPECT_TRUE(testing::SameRotation(bar->rotation(),
                                    Quaternion::Euler(20, 30, 0) * Quaternion::Euler(0, 180, 0)));
  EXPECT_EQ(bar->localPosition(), Vector3(0.f));
}

TEST_F(ConstraintTest, ScaleFollowsTheSourceWorldScaleUnderAScaledParent) {
  Transform* source = Make("source", {0, 0, 0});
  source->SetLocalScale({2, 2, 2});
  Transform* formation = Make("formation", {0, 0, 0});
  formation->SetLocalScale({0.5f, 1, 1});
  Transform* model = GameObject::Create("model", formation)->transform();
  auto* c = model->gameObject()->AddComponent<ScaleConstraint>();
  c->AddSource({source, 1.f});
  c->constraintActive = true;
  Frames(1);
  // Under a parent scaled 0.5 in x, the local x scale has to become 4 for the world scale to be 2.
  EXPECT_TRUE(testing::VecNear(model->lossyScale(), Vector3(2, 2, 2)));
}

TEST_F(ConstraintTest, ParentCarriesTheObjectWithPerSourceOffsets) {
  Transform* hand = Make("hand", {1, 2, 3});
  hand->SetRotation(Quaternion::Euler(0, 90, 0));
  Transform* gun = Make("gun", {0, 0, 0});
  auto* c = gun->gameObject()->AddComponent<ParentConstraint>();
  // Takes index 0 so that the hand starts at index 1, where its offsets are set.
  c->AddSource({Make("unused", {0, 0, 0}), 1.f});
  c->AddSource({hand, 1.f});
  c->SetTranslationOffset(1, {0, 0, 1});
  c->SetRotationOffset(1, {0, 0, 30});
  c->RemoveSource(0);  // the hand's offsets move to index 0 with it
  c->constraintActive = true;
  Frames(1);
  // One metre along the hand's forward, which is world right after its quarter turn.
  EXPECT_TRUE(testing::VecNear(gun->position(), Vector3(2, 2, 3)));
  // The rotation offset is applied after the hand's turn, in the hand's own space.
  EXPECT_TRUE(testing::SameRotation(gun->rotation(),
                                    Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 30)));
}

TEST_F(ConstraintTest, ConstraintSeesTheAnimatedPoseOfTheSameFrame) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 1.f;
  clip->curves = {Ramp("", ClipProperty::kPositionX, 0.f, 6.f, 1.f)};
  AnimatorController controller;
  controller.states = {{"Move", clip}};
  Transform* source = Make("source", {0, 0, 0});
  source->gameObject()->AddComponent<Animator>()->SetController(
      std::make_shared<AnimatorController>(controller));
  Transform* follower = Make("follower", {0, 0, 0});
  auto* c = follower->gameObject()->AddComponent<PositionConstraint>();
  c->AddSource({source, 1.f});
  c->constraintActive = true;
  // The source moves 0.1 a frame. A constraint that ran before the animator would trail by that
  // much, and the exact comparison below would fail.
  Frames(30);
  EXPECT_NEAR(source->position().x, 3.f, 1e-3f);
  EXPECT_EQ(follower->position(), source->position());
}

}  // namespace
}  // namespace salvo
