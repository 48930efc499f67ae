/*
 * Checks how a clip reports events and wraps its time, then how a binding turns sampled curves
 * into object transforms. The clip tests call the clip directly, while the binding test goes
 * through a fixed order: bind to a root, copy the rest pose, sample into the copy, apply it.
 */
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include "engine/anim/PoseBinding.h"
#include "engine/core/GameObject.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace salvo {
namespace {

using testing::Ramp;

// Reduces the passed events to their times, in the order reported, so that order and repeats can
// be compared as plain lists.
std::vector<float> TimesPassed(const AnimationClip& clip, float from, float to, bool includeFrom) {
  std::vector<const AnimationEvent*> passed;
  clip.EventsPassed(from, to, includeFrom, passed);
  std::vector<float> times;
  for (const AnimationEvent* e : passed)
    times.push_back(e->time);
  return times;
}

TEST(AnimationClipTest, EventsArePassedOncePerPassIncludingStepsOverLoopWraps) {
  AnimationClip loop;
  loop.length = 1.f;
  loop.loop = true;
  loop.events = {{0.f, "start"}, {0.5f, "mid"}};
  // The end of the span counts and its start counts only on request, so consecutive steps that
  // share a boundary fire its event once.
  EXPECT_EQ(TimesPassed(loop, 0.f, 0.1f, true), (std::vector<float>{0.f}));
  EXPECT_EQ(TimesPassed(loop, 0.f, 0.1f, false), (std::vector<float>{}));
  EXPECT_EQ(TimesPassed(loop, 0.4f, 0.5f, false), (std::vector<float>{0.5f}));
  EXPECT_EQ(TimesPassed(loop, 0.5f, 0.9f, false), (std::vector<float>{}));
  // A single step from 0.9 over the wrap and a whole further pass.
  EXPECT_EQ(TimesPassed(loop, 0.9f, 2.6f, false), (std::vector<float>{0.f, 0.5f, 0.f, 0.5f}));

  AnimationClip once = loop;
  once.loop = false;
  // Without looping, both events lie before 0.9 and do not come round again.
  EXPECT_EQ(TimesPassed(once, 0.9f, 2.6f, false), (std::vector<float>{}));
  // A clip that plays once holds at its length; the looping one wraps 2.6 to 0.6.
  EXPECT_EQ(once.LocalTime(2.6f), 1.f);
  EXPECT_NEAR(loop.LocalTime(2.6f), 0.6f, 1e-5f);
}

class PoseBindingTest : public testing::AnimFixture {};

TEST_F(PoseBindingTest, SamplesChildPathsAndLeavesUnkeyedPropertiesAtRest) {
  GameObject* soldier = GameObject::Create("Soldier");
  GameObject* body = GameObject::Create("Body", soldier->transform());
  GameObject* arm = GameObject::Create("Arm", body->transform());
  GameObject* gun = GameObject::Create("Gun", body->transform());
  arm->transform()->SetLocalPosition({1, 2, 3});

  AnimationClip clip;
  clip.name = "aim";
  clip.length = 1.f;
  clip.curves = {Ramp("Body/Arm", ClipProperty::kEulerZ, 0.f, 90.f, 1.f),
                 Ramp("Body/Arm", ClipProperty::kPositionY, 2.f, 4.f, 1.f),
                 Ramp("", ClipProperty::kScaleX, 1.f, 3.f, 1.f),
                 Ramp("Body/Gun", ClipProperty::kActive, 1.f, 0.f, 0.8f),
                 Ramp("Body/Missing", ClipProperty::kPositionX, 0.f, 1.f, 1.f)};

  Log::StartCapture();
  PoseBinding binding;
  // A curve whose path finds no object is logged, and the others still bind.
  binding.Bind(soldier->transform(), {&clip});
  EXPECT_TRUE(Log::CapturedContains("no object at path 'Body/Missing'"));

  // Sampling overwrites keyed values only, so starting from the rest pose keeps the arm's x at 1.
  std::vector<TransformPose> pose = binding.restPose();
  binding.Sample(0, 0.5f, pose);
  binding.Apply(pose);

  EXPECT_NEAR(arm->transform()->localEulerAngles().z, 45.f, 1e-3f);
  EXPECT_NEAR(arm->transform()->localPosition().y, 3.f, 1e-4f);
  EXPECT_EQ(arm->transform()->localPosition().x, 1.f);  // not keyed: as bound
  EXPECT_NEAR(soldier->transform()->localScale().x, 2.f, 1e-4f);
  EXPECT_EQ(soldier->transform()->localScale().y, 1.f);
  // A blended value here would be 0.375, yet the object stays on.
  EXPECT_TRUE(gun->activeSelf());  // on until its 0.8 s key: the flag switches, never blends
  binding.Sample(0, 0.8f, pose);
  binding.Apply(pose);
  EXPECT_FALSE(gun->activeSelf());
}

}  // namespace
}  // namespace salvo
