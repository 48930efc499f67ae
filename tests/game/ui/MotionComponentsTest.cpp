/*
 * Runs small visual components on a headless engine, frame by frame, and checks the transforms or
 * text they leave behind. Scale effects run on tweens, so the fixture installs these before each
 * test. Where a component begins its work on being shown, the object is kept inactive until its
 * fields and listeners are ready. Elapsed time is counted in frames at 60 per second, which makes
 * the expected moments exact.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimativeElement.h"
#include "game/ui/BreathScale.h"
#include "game/ui/DeviceInformationText.h"
#include "game/ui/LookAt.h"
#include "game/ui/RotationLimit.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class MotionComponentsTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Tweens::Install();
  }
  // Frames of game time, rounded up to whole headless frames.
  static GameObject* MainCamera() {
    GameObject* camera = GameObject::Create("camera");
    // Components find the main camera by this tag, so without it the camera would not count as
    // one.
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    return camera;
  }
  // Adding 0.999 before the cast rounds up: 0.15 s is 9 frames exactly, while 0.16 s is 9.6 and
  // becomes 10.
  static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.999f)); }
};

void ExpectScale(const Transform* t, float expected) {
  EXPECT_NEAR(t->localScale().x, expected, 1e-3f);
  EXPECT_NEAR(t->localScale().y, expected, 1e-3f);
  EXPECT_NEAR(t->localScale().z, expected, 1e-3f);
}

TEST_F(MotionComponentsTest, PopInGrowsFromNothingToItsScaleAfterTheDelayAndReportsBothEnds) {
  GameObject* object = GameObject::Create("badge");
  object->SetActive(false);
  // The scale the object has before it is shown is the one the pop-in grows to, so it must be set
  // first.
  object->transform()->SetLocalScale(Vector3(2.f));
  auto* pop = object->AddComponent<AnimativeElement>();
  pop->delay = 0.2f;
  int started = 0;
  int completed = 0;
  pop->OnTweenStart.AddListener([&started] { ++started; });
  pop->OnTweenComplete.AddListener([&completed] { ++completed; });

  object->SetActive(true);
  ExpectScale(object->transform(), 0.f);
  Seconds(0.15f);
  EXPECT_EQ(started, 0) << "still waiting out the delay";
  ExpectScale(object->transform(), 0.f);
  // 0.35 s in all, past the 0.2 s delay.
  Seconds(0.2f);
  EXPECT_EQ(started, 1);
  // 0.75 s in all, enough for the growth to finish after the delay.
  Seconds(0.4f);
  EXPECT_EQ(completed, 1);
  ExpectScale(object->transform(), 2.f);
}

TEST_F(MotionComponentsTest, PopInCutShortStartsTheNextFromTheWholeScale) {
  GameObject* object = GameObject::Create("badge");
  object->transform()->SetLocalScale(Vector3(2.f));
  object->SetActive(false);
  object->AddComponent<AnimativeElement>();
  object->SetActive(true);
  Seconds(0.1f);
  object->SetActive(false);
  // Hiding restores the full scale at once. Otherwise the next showing would take the cut-off
  // scale as its goal, and the object would stay too small.
  ExpectScale(object->transform(), 2.f);
  object->SetActive(true);
  Seconds(0.5f);
  ExpectScale(object->transform(), 2.f);
}

TEST_F(MotionComponentsTest, BreathScaleSwellsAndShrinksWithoutEndAndStopsAtScaleOne) {
  GameObject* object = GameObject::Create("button");
  object->SetActive(false);
  auto* breath = object->AddComponent<BreathScale>();
  breath->startScale = Vector3(0.9f);
  object->SetActive(true);
  ExpectScale(object->transform(), 0.9f);
  Frames(48);  // 0.8 s: the top of the first breath
  ExpectScale(object->transform(), 1.1f);
  Frames(48);
  ExpectScale(object->transform(), 0.9f);
  // Four more half breaths are two whole ones, so the scale is back at its low point. An effect
  // that stopped after one breath would also rest there; the stop below is caught in mid swell
  // instead.
  Frames(48 * 4);
  ExpectScale(object->transform(), 0.9f);

  Frames(20);
  object->SetActive(false);
  // Ends at 1, neither at startScale 0.9 nor at whatever scale the breath had reached.
  ExpectScale(object->transform(), 1.f);
  // A tween left running would go on changing the scale of a hidden object.
  EXPECT_FALSE(Tweens::IsTweening(object->transform()));
}

TEST_F(MotionComponentsTest, LookAtFacesTheMainCameraOrItsTarget) {
  GameObject* camera = MainCamera();
  camera->transform()->SetPosition(Vector3(10.f, 0.f, 0.f));
  GameObject* target = GameObject::Create("target");
  target->transform()->SetPosition(Vector3(0.f, 0.f, -5.f));

  // Both lookers stand at the origin, so the camera at x = 10 gives a forward of +x and the target
  // at z = -5 gives -z.
  auto* atCamera = GameObject::Create("label")->AddComponent<LookAt>();
  auto* atTarget = GameObject::Create("icon")->AddComponent<LookAt>();
  atTarget->lookAtCamera = false;
  atTarget->target = Ref<GameObject>(target);
  Frames(1);
  const Vector3 toCamera = atCamera->transform()->forward();
  const Vector3 toTarget = atTarget->transform()->forward();
  EXPECT_NEAR(toCamera.x, 1.f, 1e-4f);
  EXPECT_NEAR(toTarget.z, -1.f, 1e-4f);
}

struct LimitCase {
  float roll;  // degrees about z, relative to the start
  float expected;
};

TEST_F(MotionComponentsTest, RotationLimitClampsOnlyTheLimitedAxesAsSignedAngles) {
  auto* limit = GameObject::Create("prop")->AddComponent<RotationLimit>();
  limit->limitZ = true;
  // The limits in force are -30 and 30. A roll of -40 may be read back as 320; it must be clamped
  // as -40 to -30, not as 320 to 30. A roll of exactly 30 is left alone.
  const LimitCase cases[] = {{-10.f, -10.f}, {-40.f, -30.f}, {50.f, 30.f}, {30.f, 30.f}};
  for (const LimitCase& c : cases) {
    const Vector3 angles = limit->LimitedAngles(Quaternion::Euler(0.f, 0.f, c.roll));
    EXPECT_NEAR(angles.z, c.expected, 1e-3f) << c.roll;
  }
  const Vector3 free = limit->LimitedAngles(Quaternion::Euler(0.f, 100.f, 0.f));
  EXPECT_NEAR(free.y, 100.f, 1e-3f) << "an axis without a limit keeps its angle";
  // 250 - 360 = -110.
  const Vector3 back = limit->LimitedAngles(Quaternion::Euler(0.f, 250.f, 0.f));
  EXPECT_NEAR(back.y, -110.f, 1e-3f) << "angles past 180 read as negative";
}

TEST_F(MotionComponentsTest, RotationLimitTargetsTheClampedRotationRelativeToTheStart) {
  GameObject* prop = GameObject::Create("prop");
  const Quaternion start = Quaternion::Euler(0.f, 90.f, 0.f);
  prop->transform()->SetRotation(start);
  auto* limit = prop->AddComponent<RotationLimit>();
  limit->limitZ = true;
  // Gives the component a frame with the 90 degree heading as its start before the prop is turned
  // away from it.
  Frames(1);
  prop->transform()->SetRotation(start * Quaternion::Euler(0.f, 0.f, -40.f));
  Frames(3);  // at least one physics step
  // Compares a rotated vector instead of the quaternions, because a quaternion and its negative
  // describe the same rotation.
  const Vector3 up = limit->targetRotation * Vector3(0.f, 1.f, 0.f);
  const Vector3 expected = (start * Quaternion::Euler(0.f, 0.f, -30.f)) * Vector3(0.f, 1.f, 0.f);
  EXPECT_NEAR(up.x, expected.x, 1e-4f);
  EXPECT_NEAR(up.y, expected.y, 1e-4f);
  EXPECT_NEAR(up.z, expected.z, 1e-4f);
}

TEST_F(MotionComponentsTest, DeviceInformationWritesAtOnceThenAboutOnceASecondWithACamera) {
  auto* text = GameObject::Create("info")->AddComponent<Text>();
  text->gameObject()->AddComponent<DeviceInformationText>();
  Frames(2);
  EXPECT_EQ(text->text, "") << "nothing without a main camera";

  MainCamera();
  Frames(61);  // the waiting time passed meanwhile
  // The system name is asked of the component, so the test holds on each platform; the other two
  // parts are what the headless run reports.
  const std::string expected =
      std::string(DeviceInformationText::OperatingSystem()) + " / none / 1080x1920";
  EXPECT_EQ(text->text, expected);
  // Emptying the text makes the next write visible, since it would write the same words again.
  text->text.clear();
  Frames(30);
  EXPECT_EQ(text->text, "");
  // 62 frames since the text was cleared, just over a second.
  Frames(32);
  EXPECT_EQ(text->text, expected);
}

}  // namespace
}  // namespace salvo
