/*
 * Drives the camera manager through its switches, end-of-run moves and shake, and checks what it
 * leaves on the virtual cameras, the brain and the end-game controller. Switches work through
 * priorities and the brain's default blend, so those are read at once, while the active camera is
 * read after a frame. Moves and shakes are tweens: a test starts one, steps past its duration at
 * 60 frames per second, and compares the final offsets.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "game/core/Mission.h"
#include "game/run/PlayerManager.h"
#include "tests/game/camera/CameraFixture.h"

namespace salvo {
namespace {

using CameraManagerTest = testing::CameraFixture;

// The tolerance is only a few float steps per component, so a tween that has nearly arrived still
// fails; callers must step past its end first.
void ExpectVec(const Vector3& actual, const Vector3& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
}

// No frame runs between the two switches, so the order must come from the priorities alone: 21 for
// the first, 22 for the second. The brain already reports the new camera as active after one
// frame, though the blend takes 2 s.
TEST_F(CameraManagerTest, TwoSwitchesInARowShowTheSecondOneAbove) {
  cameras->ToInitialUnderwaterCam();
  cameras->ToPlayerCam();
  EXPECT_EQ(cameras->InitialUnderwaterCam->priority, 21);
  EXPECT_EQ(cameras->PlayerCam->priority, 22);
  EXPECT_EQ(brain->defaultBlend.style, BlendStyle::kLinear);
  EXPECT_FLOAT_EQ(brain->defaultBlend.time, 2.f);
  Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), cameras->PlayerCam.get());
}

TEST_F(CameraManagerTest, OpeningAndInstantSwitchesManageTheBrainAndTheBlend) {
  cameras->InitialCam->transform()->SetPosition(Vector3(9.f, 3.f, -4.f));
  cameras->ToInitialAirCam();
  // With the brain off, the real camera is placed directly; its position is checked before any
  // frame has run, so no blend can have moved it.
  EXPECT_FALSE(brain->enabled());
  ExpectVec(camera->transform()->position(), Vector3(9.f, 3.f, -4.f));
  Frames(4);  // 0.067 s: the brain wakes 0.05 s after the switch
  EXPECT_TRUE(brain->enabled());
  EXPECT_EQ(brain->activeVirtualCamera(), cameras->InitialCam.get());

  // 0.7 differs from the 0.5 s passed below, so the last check can tell a restored blend from one
  // left behind.
  brain->defaultBlend = {BlendStyle::kEaseInOut, 0.7f};
  cameras->StartCoroutine(cameras->ToPlayerCamInstantCR(0.5f));
  EXPECT_EQ(brain->defaultBlend.style, BlendStyle::kLinear);
  EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.5f);
  // About 0.67 s, enough for the 0.5 s switch to finish and the earlier blend to return.
  Frames(40);
  EXPECT_EQ(brain->activeVirtualCamera(), cameras->PlayerCam.get());
  EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.7f);
}

TEST_F(CameraManagerTest, ShipEndMoveTakesOnlyTheMissionsNonZeroOffsets) {
  const Vector3 defaultFollow = cameras->followOffset;
  const Vector3 defaultAim = cameras->trackedObjectOffset;
  ASSERT_EQ(defaultFollow, Vector3(0.f, 4.3776f, -5.36f));
  struct Case {
    Vector3 missionFollow, missionAim, follow, aim;
  };
  const Vector3 far(0.f, 9.f, -12.f), ahead(0.f, 1.f, 30.f);
  // Follow and aim are chosen separately, so a mission may replace just one of them. The second
  // case shows that the zero test has a tolerance: a follow offset of 1e-6 still counts as unset.
  const Case cases[] = {
      {.missionFollow = Vector3(0.f),
       .missionAim = Vector3(0.f),
       .follow = defaultFollow,
       .aim = defaultAim},
      {.missionFollow = Vector3(0.f, 1e-6f, 0.f),
       .missionAim = ahead,
       .follow = defaultFollow,
       .aim = ahead},
      {.missionFollow = far, .missionAim = Vector3(0.f), .follow = far, .aim = defaultAim},
  };
  auto* mission = GameObject::Create("mission")->AddComponent<Mission>();
  for (const Case& c : cases) {
    // Both defaults are put back for each case, so that offsets taken from one mission cannot pass
    // for the defaults of the next.
    cameras->followOffset = defaultFollow;
    cameras->trackedObjectOffset = defaultAim;
    mission->followOffset = c.missionFollow;
    mission->trackedObjectOffset = c.missionAim;
    cameras->EndGameMoving();
    // The cast drops any fraction of a frame; the three extra frames cover that and the tween's
    // last step.
    Frames(static_cast<int>(cameras->easeTime * 60.f) + 3);
    ExpectVec(cameras->PlayerCam->followOffset, c.follow);
    ExpectVec(cameras->PlayerCam->trackedObjectOffset, c.aim);
  }
}

TEST_F(CameraManagerTest, ShipEndMoveTweensOverEaseTimeAndTellsTheController) {
  auto* player = GameObject::Create("player")->AddComponent<PlayerManager>();
  Transform* formation = GameObject::Create("formation", player->transform())->transform();
  // One second and a linear ease make the expected values simple: after 30 frames, each tween is
  // half way.
  cameras->easeTime = 1.f;
  cameras->ease = Ease::kLinear;
  cameras->EndGameMoving();
  Frames(30);
  const float z = cameras->PlayerCam->followOffset.z;
  // Half way from -20 to -5.36 is -12.68. One frame moves z by about 0.24, so the tolerance allows
  // for roughly two frames.
  EXPECT_NEAR(z, (-20.f - 5.36f) / 2.f, 0.5f) << "half way after half the time";
  EXPECT_NEAR(formation->localPosition().y, -1.f, 0.1f);
  EXPECT_EQ(controller->calls, (std::vector<std::string>{"poseStarted"}));
  Frames(32);
  ExpectVec(cameras->PlayerCam->followOffset, Vector3(0.f, 4.3776f, -5.36f));
  ExpectVec(cameras->PlayerCam->trackedObjectOffset, Vector3(0.f, 0.f, 9.36f));
  EXPECT_FLOAT_EQ(formation->localPosition().y, -2.f);
  // Still only the call made at the start: the end of this move reports nothing to the controller.
  EXPECT_EQ(controller->calls.size(), 1u);
}

TEST_F(CameraManagerTest, MovingCampEndMoveHandsTheAimToTheTanks) {
  Transform* tanks = GameObject::Create("tanks")->transform();
  tanks->SetPosition(Vector3(30.f, 0.f, 200.f));
  // Taken before the move because the same transform is handed over: it becomes a child of the
  // tanks at once, but reaches their position only as the ease runs.
  Transform* aim = cameras->PlayerCam->lookAt.get();
  cameras->trackedObjectOffsetMovingCamp = Vector3(0.f, 2.f, 5.f);
  cameras->EndGameMovingMovableCamp(tanks);
  EXPECT_EQ(aim->parent(), tanks);
  Frames(static_cast<int>(cameras->easeTime * 60.f) + 3);
  ExpectVec(aim->position(), tanks->position());
  EXPECT_FLOAT_EQ(cameras->PlayerCam->horizontalDamping, 0.1f);
  EXPECT_FLOAT_EQ(cameras->PlayerCam->verticalDamping, 0.1f);
  ExpectVec(cameras->PlayerCam->trackedObjectOffset, Vector3(0.f, 2.f, 5.f));
}

TEST_F(CameraManagerTest, ShakeDuringAShakeDoesNothingAndRestoresTheExactOffset) {
  const Vector3 offset = cameras->PlayerCam->followOffset;
  cameras->ShakePlayerCamera();
  // Keeps the handle of the running shake, so the check after the second call can tell that no new
  // tween replaced it.
  const Tween first = cameras->shakeTween;
  Frames(5);
  EXPECT_NE(cameras->PlayerCam->followOffset, offset) << "shaking";
  cameras->ShakePlayerCamera();
  EXPECT_EQ(cameras->shakeTween, first);
  // 25 frames in all, about 0.42 s, by which time the shake has ended and the offset is back.
  Frames(20);
  EXPECT_FALSE(first.IsActive());
  EXPECT_EQ(cameras->PlayerCam->followOffset, offset);
}

}  // namespace
}  // namespace salvo
