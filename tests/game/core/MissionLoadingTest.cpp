// Mission and track loading: counters, the one-ahead caches and which handle each reload
// uses, the loading cover's minimum time and hold, and the target at the track's end.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/assets/AssetLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/BattleshipLevelManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MissionManager.h"
#include "game/run/PlayerManager.h"
#include "game/ui/CanvasManager.h"
#include "tests/game/support/FlowScene.h"

namespace salvo {
namespace {

using Loads = std::vector<std::string>;

// Loaded missions and tracks carry their asset key as object name, so the name tells which entry
// is in use. TakeLoads hands out the requests made since its last call, which is how the tests
// tell a cached handle from a new load.
class MissionLoadingTest : public testing::FlowFixture {
 protected:
  static std::string MissionName() {
    return MissionManager::Get().currentMission->gameObject()->name();
  }
  // Seconds of game time the cover stays up after the scene load, for a delivery delay.
  static double CoverSeconds(int deliveryFrames) {
    // The delay must be set before the scene opens, because its first request goes out during
    // loading.
    AssetLoader::SetDeterministic(true, deliveryFrames);
    const double opened = Time::time();
    EXPECT_TRUE(SceneManager::LoadSceneImmediate(kScene));
    EXPECT_TRUE(SettleLoading());
    return Time::time() - opened;
  }
  static std::string TrackName() { return LevelManager::Get().activeLevel->gameObject()->name(); }
};

TEST_F(MissionLoadingTest, FreshInstallLoadsFirstMissionAndTrackAndCachesTheNextOfEach) {
  LoadAndSettle();
  // For missions and tracks alike the current entry is requested before the one after it, and the
  // mission comes first because its kind decides the track list.
  EXPECT_EQ(TakeLoads(), (Loads{"mission/0", "mission/1", "track/Missile/0", "track/Missile/1"}));
  EXPECT_EQ(MissionName(), "mission/0");
  EXPECT_EQ(TrackName(), "track/Missile/0");
  CanvasManager* canvas = CanvasManager::Find();
  EXPECT_EQ(canvas->levelText->text, "1");
  EXPECT_EQ(canvas->nextLevelText->text, "2");
  EXPECT_FALSE(canvas->mapPanel->activeSelf());
  // Both followers run on the new track.
  PlayerManager* player = PlayerManager::Find();
  EXPECT_EQ(player->splineFollower->spline, LevelManager::Get().activeLevel->spline);
  EXPECT_EQ(player->camFollower->spline, LevelManager::Get().activeLevel->spline);
}

TEST_F(MissionLoadingTest, MissionCounterPastTheListWrapsButKeepsItsValue) {
  // The list has four missions, so counter 5 selects entry 5 % 4 = 1. The stored number itself is
  // not reduced.
  Prefs::SetInt("mission", 5);
  LoadAndSettle();
  EXPECT_EQ(MissionName(), "mission/1");
  EXPECT_EQ(MissionManager::Get().currentMissionIndex, 5);
  // Entry 1 is an underwater mission: its track list is the torpedo one.
  EXPECT_EQ(TrackName(), "track/Torpido/0");
  // A counter above 0 at program start opens the map.
  EXPECT_TRUE(CanvasManager::Get().mapPanel->activeSelf());
}

TEST_F(MissionLoadingTest, RetryReusesBothHandlesAndChangesNoCounter) {
  LoadAndSettle();
  // Discards the requests of the first load, so the next call reports only those of the retry.
  TakeLoads();
  LevelManager::Get().LoadCurrentLevel();
  SettleReload();
  EXPECT_EQ(TakeLoads(), Loads{});
  EXPECT_EQ(MissionName(), "mission/0");
  EXPECT_EQ(TrackName(), "track/Missile/0");
  EXPECT_EQ(Prefs::GetInt("mission"), 0);
  EXPECT_EQ(Prefs::GetInt("MissilelevelIndex"), 0);
  EXPECT_FALSE(CanvasManager::Get().mapPanel->activeSelf());
}

TEST_F(MissionLoadingTest, NextTrackUsesTheCachedTrackAndCachesOneFurther) {
  LoadAndSettle();
  TakeLoads();
  LevelManager::Get().LoadNextLevelButtonEvent();
  SettleReload();
  // Track 1 was already cached by the first load and becomes the current one, so the only request
  // is for the new next track. The mission is reused as well.
  EXPECT_EQ(TakeLoads(), Loads{"track/Missile/2"});
  EXPECT_EQ(MissionName(), "mission/0");
  EXPECT_EQ(TrackName(), "track/Missile/1");
  EXPECT_EQ(Prefs::GetInt("MissilelevelIndex"), 1);
  EXPECT_EQ(Prefs::GetInt("mission"), 0);
  EXPECT_EQ(CanvasManager::Get().levelText->text, "2");
}

TEST_F(MissionLoadingTest, NextMissionUsesTheCachedMissionAndLoadsANewKindsTrackFresh) {
  LoadAndSettle();
  TakeLoads();
  MissionManager::Get().LoadNextMissionButtonEvent();
  SettleReload();
  EXPECT_EQ(Prefs::GetInt("mission"), 1);
  // Moving on advances the track counter of the kind just played, here the missile one; the
  // torpedo counter stays at 0 for its first track.
  EXPECT_EQ(Prefs::GetInt("MissilelevelIndex"), 1);
  EXPECT_EQ(Prefs::GetInt("TorpidolevelIndex"), 0);
  EXPECT_EQ(MissionName(), "mission/1");
  EXPECT_EQ(TrackName(), "track/Torpido/0");
  // The next mission was cached, so only the one after it is requested. No torpedo track was
  // cached yet, so both the current and the next are loaded.
  EXPECT_EQ(TakeLoads(), (Loads{"mission/2", "track/Torpido/0", "track/Torpido/1"}));
  EXPECT_TRUE(CanvasManager::Get().mapPanel->activeSelf());

  // Back on a kind cached before: its cached next track is used.
  MissionManager::Get().LoadNextMissionButtonEvent();
  SettleReload();
  EXPECT_EQ(MissionName(), "mission/2");
  EXPECT_EQ(TrackName(), "track/Missile/1");
  // The missile track cached before the torpedo mission survived it, so track 1 needs no request
  // and only track 2 is fetched.
  EXPECT_EQ(TakeLoads(), (Loads{"mission/3", "track/Missile/2"}));
}

TEST_F(MissionLoadingTest, BoatTracksLoadFreshOnEveryAttempt) {
  Prefs::SetInt("mission", 3);
  LoadAndSettle();
  // Entry 3 is the last, so the mission cached after it wraps to 0. Only one track is requested,
  // since boat tracks have no next one cached.
  EXPECT_EQ(TakeLoads(), (Loads{"mission/3", "mission/0", "track/MachineGun/0"}));
  LevelManager::Get().LoadCurrentLevel();
  SettleReload();
  // The retry reuses the mission but asks for the track again, unlike the retry of a missile
  // mission.
  EXPECT_EQ(TakeLoads(), Loads{"track/MachineGun/0"});
  EXPECT_EQ(TrackName(), "track/MachineGun/0");
}

TEST_F(MissionLoadingTest, TargetIsPlacedAtTheTracksEndFromTheStoredCounter) {
  Prefs::SetInt("BattleshipLevel", 4);
  LoadAndSettle();
  Frames(3);
  BattleshipLevelManager* targets = BattleshipLevelManager::Find();
  ASSERT_TRUE(targets->placed);
  EXPECT_EQ(targets->BattleshipLevel, 4);
  Transform* end = LevelManager::Get().activeLevel->battleshipParent.get();
  EXPECT_EQ(targets->placed->transform()->parent(), end);
  EXPECT_FLOAT_EQ(targets->placed->transform()->position().z, end->position().z);
  targets->IncreaseBattleshipLevel();
  // The raised counter is written to storage at once, without waiting for a reload.
  EXPECT_EQ(Prefs::GetInt("BattleshipLevel"), 5);
}

TEST_F(MissionLoadingTest, CampTurnedToForwardEndsWithZeroRoll) {
  SetMissions({{MissionType::Camp}});
  ASSERT_TRUE(SceneManager::LoadSceneImmediate(kScene));
  BattleshipLevelManager* targets = BattleshipLevelManager::Find();
  // These values are set between opening the scene and the end of loading: the manager must exist
  // already, but the camp must not have been placed yet.
  targets->localRotation = Vector3(20.f, 40.f, 30.f);
  targets->localPosition = Vector3(0.f, 1.f, 5.f);
  targets->campLocalScale = 2.f;
  targets->rotationToForward = true;
  ASSERT_TRUE(SettleLoading());
  ASSERT_TRUE(targets->placed);
  EXPECT_EQ(targets->placed->name(), "camp") << "a camp mission takes its target from the camps";
  Transform* camp = targets->placed->transform();
  EXPECT_EQ(camp->parent(), LevelManager::Get().activeLevel->campFollowerEnd.get());
  // The configured roll of 30 degrees is removed while the yaw of 40 is kept.
  EXPECT_NEAR(camp->eulerAngles().z, 0.f, 1e-3f);
  EXPECT_NEAR(camp->eulerAngles().y, 40.f, 1e-3f);
  EXPECT_FLOAT_EQ(camp->localScale().x, 2.f);
}

TEST_F(MissionLoadingTest, LoadingCoverStaysUpHalfASecondAtLeast) {
  // Quick loads: the minimum counts from the start of the track load, which follows the
  // mission's own two frames.
  const double quick = CoverSeconds(2);
  EXPECT_GE(quick, 0.5);
  // The mission's two frames plus the half second come to about 0.533 s; the limit of about 0.567
  // s leaves two more frames of slack.
  EXPECT_LT(quick, 0.5 + 4.0 / 60);
}

TEST_F(MissionLoadingTest, SlowLoadsCloseTheCoverAsSoonAsTheyAreIn) {
  // Each load takes 2 s of frames; the cover closes on the frame the track arrives.
  AssetLoader::SetDeterministic(true, 120);
  ASSERT_TRUE(SceneManager::LoadSceneImmediate(kScene));
  int frames = 0;
  // The frame limit turns a load that never finishes into a failed check instead of an endless
  // loop. The cover is checked before each frame, so it may not drop early.
  for (; frames < 1000 && !*LevelManager::levelLoadCompleted; ++frames) {
    ASSERT_TRUE(LoadingCoverUp());
    Frames(1);
  }
  // Mission and track load one after the other, 120 frames each, which makes 240 at least.
  EXPECT_GE(frames, 240);
  EXPECT_FALSE(LoadingCoverUp());
}

TEST_F(MissionLoadingTest, WaitForExtraHoldsTheCoverAndStartsTheWarmUpLaunch) {
  // The warm-up launch plays the cinematic for 0.7 s, puts it back and then lets the
  // cover close.
  SetMissions({{MissionType::Air, true}});
  ASSERT_TRUE(SceneManager::LoadSceneImmediate(kScene));
  int frames = 0;
  for (; frames < 600 && !PlayerManager::Get().fakeStarted; ++frames)
    Frames(1);
  ASSERT_TRUE(PlayerManager::Get().fakeStarted);
  // Half a second into the launch, short of its 0.7 s, so both the hold and the cover must still
  // be there.
  Frames(30);
  EXPECT_TRUE(LoadingCoverUp());
  EXPECT_TRUE(MissionManager::Get().currentMission->waitForExtra);
  // Two more seconds are ample for the launch to end, be put back and release the hold.
  Frames(120);
  EXPECT_FALSE(MissionManager::Get().currentMission->waitForExtra);
  EXPECT_FALSE(LoadingCoverUp());
}

TEST_F(MissionLoadingTest, FailedMissionLoadIsLoggedAndTheCoverStaysUp) {
  // Replaces the source of every key starting with mission/ before the scene asks for its first
  // one.
  AssetLoader::RegisterProvider("mission/",
                                [](const std::string&, const std::function<void(float)>&) {
                                  throw std::runtime_error("broken file");
                                  // Never reached, but it gives the lambda its return type; with
                                  // the throw alone that would be deduced as void.
                                  return std::shared_ptr<const Asset>();
                                });
  // Capture starts before the scene loads so that the message cannot be missed.
  Log::StartCapture();
  ASSERT_TRUE(SceneManager::LoadSceneImmediate(kScene));
  Frames(60);
  EXPECT_TRUE(Log::CapturedContains("failed to load!"));
  // With no mission there is nothing to play, so the loading cover is expected to stay rather than
  // reveal an empty scene.
  EXPECT_FALSE(MissionManager::Get().currentMission);
  EXPECT_TRUE(LoadingCoverUp());
}

}  // namespace
}  // namespace salvo
