// The run controller: drag gain by screen width, steering within the limit, the warm-up
// launch and the order of the two track-end handlers.
#include "game/run/PlayerManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/Mission.h"
#include "game/run/MissileManager.h"
#include "tests/game/run/RunScene.h"

namespace salvo {
namespace {

class PlayerManagerTest : public testing::RunFixture {
 protected:
  // The player hangs under its track follower, so the local x is the sideways offset from the
  // track.
  static float X() { return Player().transform()->localPosition().x; }
  // Plays a drag of `pixels` to the right over `seconds`, starting now, and runs past it.
  static void Drag(float pixels, double seconds = 0.5, bool hold = false) {
    // The touch starts slightly in the future, so that it falls into a frame still to be run.
    const double now = Time::unscaledTime() + 0.02;
    TouchScript script;
    script.Down(now, Vector2(540.f, 600.f));
    script.Drag(now + 0.05, Vector2(540.f, 600.f), Vector2(540.f + pixels, 600.f), seconds, 20);
    if (!hold)
      script.Up(now + seconds + 0.1, Vector2(540.f + pixels, 600.f));
    Input::Play(script);
    // For the default half second this runs 48 frames, or 0.8 s. The finger lifts 0.62 s after the
    // call, which leaves time for the release to be handled.
    Frames(static_cast<int>((seconds + 0.3) * 60));
  }
};

TEST(PlayerManagerScreen, DragGainFollowsTheScreenWidth) {
  // The gains match 2048 divided by the width without remainder, but at least 1: 2048 / 720 gives
  // 2, 2048 / 682 gives 3 and 3200 still gives 1. A width of zero gives 0 instead of dividing by
  // it.
  const std::pair<int, float> cases[] = {{1080, 1.f}, {2048, 1.f}, {1024, 2.f}, {720, 2.f},
                                         {682, 3.f},  {0, 0.f},    {3200, 1.f}};
  for (const auto& [width, gain] : cases)
    EXPECT_FLOAT_EQ(PlayerManager::ScreenMultiplier(width), gain) << width;
}

TEST_F(PlayerManagerTest, DragsSteerOnlyDuringTheRunAndStopAtTheLimit) {
  Build();
  Drag(300.f);
  EXPECT_FLOAT_EQ(X(), 0.f) << "before the run starts drags do nothing";

  StartRun();
  PlayerManager& p = Player();
  // A low gain keeps the 100 pixel drag inside the limit, so that the move itself can be measured.
  p.xSpeed = 0.05f;
  EXPECT_NEAR(p.clampValue, p.clampMax, 0.01f) << "one missile: nearly the widest limit";
  Drag(100.f, 0.5, true);
  const float moved = X();
  EXPECT_GT(moved, 0.05f);
  EXPECT_LT(moved, p.clampValue);
  Frames(20);  // held still: the position stays
  EXPECT_FLOAT_EQ(X(), moved);
  // The last drag left the finger down at 540 + 100 = 640. It has to lift before the next drag
  // puts one down.
  Input::Play(TouchScript().Up(Time::unscaledTime() + 0.01, Vector2(640.f, 600.f)));
  Frames(2);

  Drag(4000.f);
  // Each moved frame covers 60 % of the way: the limit is approached, never passed.
  EXPECT_NEAR(X(), p.clampValue, 5e-3f) << "far right stops at the limit";
  EXPECT_NEAR(Formation().transform()->localScale().x, p.scaleMin1, 5e-3f)
      << "squeezed sideways at the limit";

  // The limit narrows as the formation grows. At 391 missiles it reaches clampMin, and the next
  // drag must stop there on the left.
  Formation().openMissiles(391, false, false);
  EXPECT_FLOAT_EQ(p.clampValue, p.clampMin) << "a full formation has the narrowest limit";
  Drag(-4000.f);
  EXPECT_NEAR(X(), -p.clampMin, 5e-3f);
}

TEST_F(PlayerManagerTest, TheWarmUpLaunchRunsOnceAndReadiesTheScene) {
  Build();
  // Set by hand so that the launch has something to clear once its cinematic is over.
  CurrentMission().waitForExtra = true;
  // Debug logging goes on before the capture, because the message looked for below is written by
  // the launch.
  Log::SetDebugEnabled(true);
  Log::StartCapture();
  Player().FakeStartButtonHold();
  EXPECT_TRUE(Player().fakeStarted);
  Player().FakeStartButtonHold();
  EXPECT_TRUE(Log::CapturedContains("fake started"));
  // 30 frames are 0.5 s, short of the 0.7 s; the next 30 bring it to 1 s.
  Frames(30);
  EXPECT_TRUE(CurrentMission().waitForExtra) << "the cinematic plays 0.7 s first";
  Frames(30);
  EXPECT_FALSE(CurrentMission().waitForExtra);
}

TEST_F(PlayerManagerTest, TheCameraReachesTheEndBeforeTheFormation) {
  Build();
  std::vector<GameManager::Phase> phases;
  // Phases are kept in the order they arrive, so the comparison at the end also catches a repeated
  // or an extra one.
  GameManager::OnPhaseChanged->AddListener(
      [&phases](GameManager::Phase phase) { phases.push_back(phase); });
  // No real duration is negative, so a value of zero or more at the end proves that the event
  // came.
  float endMove = -1.f;
  Player().OnEndReachedCamEvent.AddListener([&endMove](float seconds) { endMove = seconds; });
  Player().OnSplineAssigned();
  Frames(10);
  // A follower's percent is a fraction of the track, so times 100 it gives metres. The camera
  // starts 13.71 m ahead of the formation, which is why it arrives first.
  ASSERT_NEAR(Player().camFollower->percent() * kTrackLength, 15.0, 1e-3);
  ASSERT_NEAR(Player().splineFollower->percent() * kTrackLength, 1.29, 1e-3);
  StartRun();
  // 180 frames at 40 m/s would cover 120 m, enough for both followers to run off the 100 m track.
  Player().zSpeed = 40.f;
  Player().MoveForward();
  Frames(180);
  using P = GameManager::Phase;
  ASSERT_EQ(phases, (std::vector<P>{P::endcam, P::strike}));
  EXPECT_TRUE(Game().endGameCamStarted);
  EXPECT_GE(endMove, 0.f);
}

}  // namespace
}  // namespace salvo
