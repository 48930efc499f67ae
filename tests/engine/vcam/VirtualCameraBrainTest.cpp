/*
 * Puts a brain on a real camera, sets up fixed virtual cameras as shots, and checks which shot
 * wins and how the camera's pose and lens get there. Changes to priority, enabling or the default
 * blend take effect when the next frame runs. The frame that notices a switch shows a blend at
 * fraction 0, so reaching a fraction takes that frame plus the blend's own. Tests that blend first
 * run a frame with the fixture's cut, so that a known shot is on screen before the blend is set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/vcam/VirtualCameraBrain.h"
#include "engine/vcam/VirtualCameras.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class VirtualCameraBrainTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    VirtualCameras::Install();
    // The brain drives the camera on its own object, so both components go on the same one.
    GameObject* go = GameObject::Create("real camera");
    camera = go->AddComponent<Camera>();
    brain = go->AddComponent<VirtualCameraBrain>();
    // A cut shows the first shot in full after one frame. Tests that want a blend replace this
    // later.
    brain->defaultBlend = {BlendStyle::kCut, 0.f};
  }

  // A fixed shot at `position`, looking along `yaw`.
  static VirtualCamera* Shot(const char* name, Vector3 position, float yaw, float fov,
                             int priority) {
    // Shots are enabled as they are created, so the order of the Shot calls settles ties in
    // priority.
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPositionAndRotation(position, Quaternion::Euler(0, yaw, 0));
    auto* vcam = go->AddComponent<VirtualCamera>();
    vcam->lens.fieldOfView = fov;
    vcam->priority = priority;
    return vcam;
  }

  Vector3 CameraPosition() const { return camera->transform()->position(); }

  Camera* camera = nullptr;
  VirtualCameraBrain* brain = nullptr;
};

TEST_F(VirtualCameraBrainTest, HighestPriorityWinsAndTiesGoToTheLatestEnabled) {
  VirtualCamera* low = Shot("low", {0, 0, 0}, 0, 60, 10);
  VirtualCamera* first = Shot("first", {1, 0, 0}, 0, 60, 20);
  VirtualCamera* second = Shot("second", {2, 0, 0}, 0, 60, 20);
  // A value that differs from the other shots, to show that the winner's lens reaches the camera
  // along with its position.
  second->lens.farClipPlane = 500.f;
  Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), second);
  EXPECT_TRUE(Vec3::ApproximatelyEqual(CameraPosition(), {2, 0, 0}));
  EXPECT_FLOAT_EQ(camera->farClipPlane, 500.f);

  first->priority = 21;  // a raised priority takes over
  Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), first);

  first->priority = 20;  // back to a tie: the later enabled one wins again
  Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), second);

  first->SetEnabled(false);  // enabling again makes it the latest
  first->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), first);
  EXPECT_TRUE(Vec3::ApproximatelyEqual(CameraPosition(), {1, 0, 0}));

  // Two ways to drop out of the running, switching off the whole object or just the component;
  // both must leave the shot with the lowest priority as the winner.
  first->gameObject()->SetActive(false);
  second->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), low);
}

struct BlendCase {
  const char* name;
  BlendStyle style;
  int framesAfterSwitch;  // of 1/60 s, into a 1 s blend
  // How far from the old shot to the new one the picture should be, 0 to 1, after the easing.
  float expectedFraction;
};

class BrainBlendTest : public VirtualCameraBrainTest,
                       public ::testing::WithParamInterface<BlendCase> {};

// The two shots differ in position, yaw and field of view, so one fraction can be checked in all
// three: at 0.25, x is 2.5 and the field of view is 40 + 10 = 50.
TEST_P(BrainBlendTest, MixesPoseAndLensAlongTheCurve) {
  const BlendCase& c = GetParam();
  VirtualCamera* from = Shot("from", {0, 0, 0}, 0, 40, 10);
  VirtualCamera* to = Shot("to", {10, 0, 0}, 90, 80, 5);
  Frames(1);
  ASSERT_EQ(brain->activeVirtualCamera(), from);

  brain->defaultBlend = {c.style, 1.f};
  to->priority = 20;
  // The extra frame is the one that notices the switch and starts the blend. With 15 more, the
  // blend is 15 / 60 = 0.25 through.
  Frames(1 + c.framesAfterSwitch);
  EXPECT_EQ(brain->activeVirtualCamera(), to);
  EXPECT_NEAR(CameraPosition().x, 10.f * c.expectedFraction, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView, 40.f + 40.f * c.expectedFraction, 1e-3f);
  const Quaternion expected = Quaternion::Slerp(from->transform()->rotation(),
                                                to->transform()->rotation(), c.expectedFraction);
  EXPECT_TRUE(ApproximatelyEqual(camera->transform()->rotation(), expected, 1e-4f));
  // At the full fraction the blend is over; a cut gets there in its first frame and so does not
  // count as blending.
  EXPECT_EQ(brain->isBlending(), c.expectedFraction < 1.f);
}

// Smoothstep is 3f^2 - 2f^3, so a quarter of the time gives 0.1875 - 0.03125 = 0.15625. The last
// argument names the runs after their rows, which is why the names are single words: the test
// framework takes just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Styles, BrainBlendTest,
    ::testing::Values(BlendCase{.name = "LinearStart",
                                .style = BlendStyle::kLinear,
                                .framesAfterSwitch = 0,
                                .expectedFraction = 0.f},
                      BlendCase{.name = "LinearQuarter",
                                .style = BlendStyle::kLinear,
                                .framesAfterSwitch = 15,
                                .expectedFraction = 0.25f},
                      BlendCase{.name = "LinearHalf",
                                .style = BlendStyle::kLinear,
                                .framesAfterSwitch = 30,
                                .expectedFraction = 0.5f},
                      // Smoothstep: behind the linear blend at a quarter, level at half.
                      BlendCase{.name = "EaseInOutQuarter",
                                .style = BlendStyle::kEaseInOut,
                                .framesAfterSwitch = 15,
                                .expectedFraction = 0.15625f},
                      BlendCase{.name = "EaseInOutHalf",
                                .style = BlendStyle::kEaseInOut,
                                .framesAfterSwitch = 30,
                                .expectedFraction = 0.5f},
                      BlendCase{.name = "LinearDone",
                                .style = BlendStyle::kLinear,
                                .framesAfterSwitch = 61,
                                .expectedFraction = 1.f},
                      BlendCase{.name = "CutAtOnce",
                                .style = BlendStyle::kCut,
                                .framesAfterSwitch = 0,
                                .expectedFraction = 1.f}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(VirtualCameraBrainTest, ASwitchDuringABlendStartsFromThePictureShown) {
  Shot("a", {0, 0, 0}, 0, 60, 10);
  VirtualCamera* b = Shot("b", {10, 0, 0}, 0, 60, 5);
  VirtualCamera* c = Shot("c", {5, 10, 0}, 0, 60, 5);
  Frames(1);
  brain->defaultBlend = {BlendStyle::kLinear, 1.f};
  b->priority = 20;
  // One frame to start the blend and 30 to get half through it, so x is 5.
  Frames(31);
  const Vector3 midway = CameraPosition();
  ASSERT_NEAR(midway.x, 5.f, 1e-3f);

  // Above b's raised 20. The new shot has x at 5, the same as the midway picture, so a blend that
  // began from either older shot would show as a jump in x.
  c->priority = 30;
  Frames(1);
  // No jump on the switch, then a full blend to the newcomer.
  EXPECT_TRUE(Vec3::ApproximatelyEqual(CameraPosition(), midway, 1e-3f));
  EXPECT_TRUE(brain->isBlending());
  // The new blend gets its full second, counted from the second switch, with a frame to spare.
  Frames(61);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_TRUE(Vec3::ApproximatelyEqual(CameraPosition(), {5, 10, 0}, 1e-4f));
}

TEST_F(VirtualCameraBrainTest, ADisabledBrainLeavesTheCameraWhereItIsAndCutsWhenBack) {
  Shot("a", {0, 0, 0}, 0, 40, 10);
  VirtualCamera* b = Shot("b", {10, 0, 0}, 0, 80, 5);
  Frames(1);
  brain->SetEnabled(false);
  // Moved by hand while the brain is off, to a place no shot has, so a write by the brain would
  // show.
  camera->transform()->SetPosition({1, 2, 3});
  brain->defaultBlend = {BlendStyle::kLinear, 1.f};
  // The winner changes while the brain is not looking, with a blend set that would apply if it
  // were on.
  b->priority = 20;
  Frames(10);
  EXPECT_TRUE(Vec3::ApproximatelyEqual(CameraPosition(), {1, 2, 3}));
  // The lens stays at the old shot's 40 as well, not b's 80.
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40.f);

  // Enabled again, it shows the winner at once rather than blending from a stale picture.
  brain->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), b);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_TRUE(Vec3::ApproximatelyEqual(CameraPosition(), {10, 0, 0}));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 80.f);
}

// The sideways view a lens shows on the common 9:16 phone is kept on taller screens, which
// show more above and below; 9:16 and wider screens show the lens as it is.
TEST_F(VirtualCameraBrainTest, ATallScreenKeepsTheSidewaysViewOfANineBySixteenOne) {
  Shot("a", {0, 0, 0}, 0, 40, 10);
  // Half the height seen at distance 1; times the aspect ratio it is half the width.
  const auto tanHalf = [](float degrees) { return std::tan(degrees * Mathf::kDeg2Rad * 0.5f); };
  struct Case {
    int width, height;
  };
  for (const Case c :
       {Case{1080, 1920}, Case{720, 1280}, Case{1920, 1080}, Case{1440, 3200}, Case{1080, 2400}}) {
    // Set before the frame runs, since the brain fits the lens to the screen as it updates.
    Screen::SetSize(c.width, c.height);
    Frames(1);
    const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
    const float sideways = tanHalf(camera->fieldOfView) * aspect;
    // At 1440 x 3200 the aspect is 0.45, below 9 / 16 = 0.5625, so the width is held at tan(20°) *
    // 0.5625 and the field of view opens from 40 to about 48.9 degrees. At 1920 x 1080 the larger
    // aspect is used and the lens stays at 40.
    EXPECT_NEAR(sideways, tanHalf(40.f) * std::max(aspect, 9.f / 16.f), 1e-4f)
        << c.width << "x" << c.height;
    // The correction may widen the view but not narrow it.
    EXPECT_GE(camera->fieldOfView, 40.f - 1e-4f) << c.width << "x" << c.height;
  }
}

TEST_F(VirtualCameraBrainTest, ADestroyedCameraHandsOverToTheNextWithABlend) {
  Shot("a", {0, 0, 0}, 0, 60, 5);
  VirtualCamera* b = Shot("b", {10, 0, 0}, 0, 60, 10);
  Frames(1);
  brain->defaultBlend = {BlendStyle::kLinear, 1.f};
  // The blend's source is gone by the time the brain switches, so it has to start from the picture
  // last shown rather than from the destroyed shot.
  Object::Destroy(b->gameObject());
  Frames(1);  // destroyed at the end of this frame
  // The first of these frames finds b gone and starts the blend to a; the other 30 take it
  // halfway, from 10 to 5.
  Frames(31);
  EXPECT_NEAR(CameraPosition().x, 5.f, 1e-3f);
}

}  // namespace
}  // namespace salvo
