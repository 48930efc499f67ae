/*
 * Checks where a virtual camera ends up and what it looks at, given a follow target, an aim
 * target, offsets and damping. The fixture creates one target and one virtual camera; a test sets
 * the camera's fields, steps the engine with Frames(), and only then reads the result, because the
 * pose is computed during a frame. Most checks read the virtual camera's own state, while the
 * framing test goes through a real camera driven by a brain. The damping tests replay one scripted
 * motion at two frame rates and compare the samples.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/vcam/VirtualCameraBrain.h"
#include "engine/vcam/VirtualCameras.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// The end-of-track framing of ship missions: above and behind the follower, aiming ahead.
const Vector3 kFollowOffset(0.f, 4.3776f, -5.36f);
const Vector3 kAimOffset(0.f, 0.f, 9.36f);

class VirtualCameraTest : public testing::EngineFixture {
 protected:
  // The virtual camera system is installed after the base set-up and before the component is
  // created, so the first Frames() of a test already drives it. Neither follow nor lookAt is set
  // here; the test without targets depends on that.
  void SetUp() override {
    EngineFixture::SetUp();
    VirtualCameras::Install();
    target = GameObject::Create("target")->transform();
    vcam = GameObject::Create("vcam")->AddComponent<VirtualCamera>();
  }
  Transform* target = nullptr;
  VirtualCamera* vcam = nullptr;
};

struct FollowCase {
  // Becomes the last part of the test's name, so it must be unique within the suite and hold only
  // letters, digits and underscores.
  const char* name;
  FollowSpace space;
  // Degrees as pitch, yaw and roll; a negative pitch raises the target's forward.
  Vector3 targetEuler;
  Vector3 expected;  // camera position for a target at (10, 0, 0)
};

class FollowSpaceTest : public VirtualCameraTest,
                        public ::testing::WithParamInterface<FollowCase> {};

// World space just adds the offset: (10, 0, 0) + (0, 4.3776, -5.36). With heading, yaw 90 turns
// the offset's z of -5.36 into x, giving 10 - 5.36 = 4.64. The full rotation also tilts the
// height: x = 10 - 4.642 - 2.189 = 3.169 and y = -2.68 + 3.791 = 1.111.
TEST_P(FollowSpaceTest, PlacesTheCameraAtTheOffsetInItsSpace) {
  const FollowCase& c = GetParam();
  target->SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(c.targetEuler));
  vcam->follow = target;
  vcam->followOffset = kFollowOffset;
  vcam->followSpace = c.space;
  vcam->followDamping = 1.f;  // the first frame snaps whatever the damping
  Frames(1);
  EXPECT_TRUE(Vec3::ApproximatelyEqual(vcam->State().position, c.expected, 1e-4f))
      << vcam->State().position.x << " " << vcam->State().position.y << " "
      << vcam->State().position.z;
}

// Yaw 90 turns the target's forward to +x, so "behind" is -x; pitching it up 30 degrees
// lifts "behind" further down and back only when the full rotation counts.
INSTANTIATE_TEST_SUITE_P(
    Spaces, FollowSpaceTest,
    ::testing::Values(
        FollowCase{"World", FollowSpace::kWorld, {0, 90, 0}, {10, 4.3776f, -5.36f}},
        FollowCase{"Heading", FollowSpace::kTargetWithWorldUp, {0, 90, 0}, {4.64f, 4.3776f, 0}},
        FollowCase{"HeadingIgnoresPitch",
                   FollowSpace::kTargetWithWorldUp,
                   {-30, 90, 0},
                   {4.64f, 4.3776f, 0}},
        // Pitched up 30: back = -(cos30, sin30) along (x, y); up = (-sin30, cos30).
        FollowCase{
            "FullRotation",
            FollowSpace::kTarget,
            {-30, 90, 0},
            {10 - 5.36f * 0.8660254f - 4.3776f * 0.5f, -5.36f * 0.5f + 4.3776f * 0.8660254f, 0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(VirtualCameraTest, FollowAndAimOffsetsFrameThePointAheadOfTheTarget) {
  GameObject* real = GameObject::Create("real camera");
  Camera* camera = real->AddComponent<Camera>();
  real->AddComponent<VirtualCameraBrain>();
  target->SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
  vcam->follow = target;
  vcam->lookAt = target;
  vcam->followOffset = kFollowOffset;
  vcam->trackedObjectOffset = kAimOffset;
  Frames(1);

  // The aim offset is turned with the target: yaw 90 makes (0, 0, 9.36) into (9.36, 0, 0), and
  // adding the target's x of 10 gives 19.36.
  const Vector3 aim(19.36f, 0.f, 0.f);
  const Vector3 onScreen = camera->WorldToViewportPoint(aim);
  EXPECT_NEAR(onScreen.x, 0.5f, 1e-4f);
  EXPECT_NEAR(onScreen.y, 0.5f, 1e-4f);
  // A point straight behind the camera can project to the centre as well, so the depth must be
  // checked on its own.
  EXPECT_GT(onScreen.z, 0.f);
  // Upright: no roll.
  EXPECT_NEAR(camera->transform()->right().y, 0.f, 1e-5f);
}

// The pivot moves after a first frame has run, so a pose remembered from that frame would fail.
// The local offset lies on the yaw axis, so turning by 45 degrees leaves it at (0, 1, 0) and the
// world position is (3, 1, 0).
TEST_F(VirtualCameraTest, WithoutTargetsTheCameraKeepsItsTransformPose) {
  Transform* pivot = GameObject::Create("pivot")->transform();
  vcam->transform()->SetParent(pivot);
  vcam->transform()->SetLocalPosition({0, 1, 0});
  Frames(1);
  pivot->SetPositionAndRotation({3, 0, 0}, Quaternion::Euler(0, 45, 0));
  Frames(1);
  EXPECT_TRUE(Vec3::ApproximatelyEqual(vcam->State().position, {3, 1, 0}, 1e-5f));
  EXPECT_TRUE(ApproximatelyEqual(vcam->State().rotation, Quaternion::Euler(0, 45, 0)));
}

struct Sample {
  Vector3 position;
  Vector3 forward;
};

// Both dampings are treated as times in seconds; zero means no lag at all.
struct DampingCase {
  const char* name;
  float followDamping;
  float aimDamping;
};

class DampingTest : public VirtualCameraTest, public ::testing::WithParamInterface<DampingCase> {
 protected:
  // From a first frame at rest (which snaps), the follow target moves at 5 m/s along x and
  // the aim point sideways and up for one second, then both hold; returns the camera
  // `seconds` after that first frame at the given frame rate.
  Sample Run(int fps, double seconds) {
    const DampingCase& c = GetParam();
    vcam->SetEnabled(false);  // enabling again drops the damping state: the next frame snaps
    vcam->SetEnabled(true);
    target->SetPosition({0, 0, 0});
    Transform* aimAt = GameObject::Create("aim")->transform();
    aimAt->SetPosition({0, 0, 20});
    vcam->follow = target;
    vcam->followOffset = {0, 2, -6};
    vcam->followSpace = FollowSpace::kWorld;
    vcam->followDamping = c.followDamping;
    vcam->lookAt = aimAt;
    vcam->horizontalDamping = c.aimDamping;
    vcam->verticalDamping = c.aimDamping;
    // Adding 0.5 rounds to the nearest frame, where the cast alone would drop one if the product
    // fell just short. 1.5 s gives 90 steps at 60 fps and 45 at 30.
    const int frames = static_cast<int>(seconds * fps + 0.5);
    // The bound is inclusive because pass 0 is the snapping frame at rest: 0.5 s at 60 fps takes
    // 31 passes, the last at t = 0.5.
    for (int i = 0; i <= frames; ++i) {
      const float t = std::min(1.f, static_cast<float>(i) / fps);
      // Both targets move before the frame is stepped, so an undamped camera sees their newest
      // positions and shows no lag.
      target->SetPosition({5.f * t, 0, 0});
      aimAt->SetPosition({-5.f * t, 3.f * t, 20});
      Frames(1, 1.0 / fps);
    }
    return {vcam->State().position, vcam->transform()->forward()};
  }
};

TEST_P(DampingTest, LagsTheSameAtAnyFrameRateAndSettles) {
  const DampingCase& c = GetParam();
  // The follow target stops at (5, 0, 0), and the world-space offset (0, 2, -6) is added to it.
  const Vector3 goal(5, 2, -6);
  const Vector3 aimDirection = Vec3::Normalized(Vector3(-5, 3, 20) - goal);
  // One sample while the targets move, one as they stop, and one while the camera catches up.
  for (const double seconds : {0.5, 1.0, 1.5}) {
    SCOPED_TRACE(seconds);
    const Sample at60 = Run(60, seconds);
    const Sample at30 = Run(30, seconds);
    EXPECT_TRUE(Vec3::ApproximatelyEqual(at30.position, at60.position, 2e-3f));
    EXPECT_TRUE(Vec3::ApproximatelyEqual(at30.forward, at60.forward, 2e-3f));
  }
  const Sample moving = Run(60, 0.5);
  const float lag = Vec3::Distance(moving.position, Vector3(2.5f, 2, -6));
  // Measured from where the camera really is, not from its undamped place, so that lag in
  // following does not count as lag in aiming. The aim point is half way along its path at 0.5 s.
  const Vector3 aimNow = Vec3::Normalized(Vector3(-2.5f, 1.5f, 20) - moving.position);
  const float aimLag = Vec3::Angle(moving.forward, aimNow);
  if (c.followDamping > 0.f)
    EXPECT_GT(lag, 0.3f);
  else
    EXPECT_LT(lag, 1e-4f);
  if (c.aimDamping > 0.f)
    EXPECT_GT(aimLag, 0.3f);
  else
    EXPECT_LT(aimLag, 0.05f);
  // One second of motion plus five times the longer damping: the "Follow" case runs 1 + 5 * 0.8 =
  // 5 s, or 300 steps.
  const Sample settled = Run(60, 1.0 + 5.0 * std::max(c.followDamping, c.aimDamping));
  EXPECT_TRUE(Vec3::ApproximatelyEqual(settled.position, goal, 1e-3f));
  EXPECT_TRUE(Vec3::ApproximatelyEqual(settled.forward, aimDirection, 1e-3f));
}

// Each damping is tried alone so that a lag can be traced to its own setting; "None" must show no
// lag in either.
INSTANTIATE_TEST_SUITE_P(Dampings, DampingTest,
                         ::testing::Values(DampingCase{"Follow", 0.8f, 0.f},
                                           DampingCase{"Aim", 0.f, 0.6f},
                                           DampingCase{"Both", 0.5f, 0.3f},
                                           DampingCase{"None", 0.f, 0.f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace salvo
