// The flow controller of one attempt: set-up by mission kind, the phase flags and what
// closing an attempt pays and shows.
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/boat/Boat.h"
#include "game/boat/FPSLevel.h"
#include "game/camera/CameraManager.h"
#include "game/core/MissionManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/Playerstats.h"
#include "game/run/MissileManager.h"
#include "game/services/UnderwaterParticle.h"
#include "game/strike/PlayerShooter.h"
#include "game/ui/CanvasManager.h"
#include "tests/game/support/FlowScene.h"

namespace salvo {
namespace {

using Phases = std::vector<GameManager::Phase>;
using P = GameManager::Phase;

// Records every phase the manager announces, in order, so that tests can compare whole sequences.
// An exact list also proves that no extra phase was raised.
class GameManagerTest : public testing::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    // Restart runs SetUp again on the same fixture object, so phases from the previous run would
    // otherwise remain in the vector.
    phases.clear();
    // The listener captures this fixture. The exact lists expected after Restart hold only if a
    // listener from an earlier SetUp no longer fires.
    GameManager::OnPhaseChanged->AddListener([this](P phase) { phases.push_back(phase); });
  }
  // A fresh application run, as between two tests.
  void Restart() {
    TearDown();
    SetUp();
  }
  // Loads a scene whose only mission is of this kind and lets its set-up finish.
  void Start(MissionType kind) {
    // The list has to be set before the scene loads, because the load picks its mission from it.
    SetMissions({{kind}});
    LoadAndSettle();
  }
  static GameManager& Game() { return GameManager::Get(); }
  static Playerstats& Stats() { return Playerstats::Get(); }
  static CanvasManager& Canvas() { return CanvasManager::Get(); }
  int Count(P phase) const {
    return static_cast<int>(std::count(phases.begin(), phases.end(), phase));
  }

  Phases phases;
};

TEST_F(GameManagerTest, SetUpFollowsTheMissionKind) {
  struct Case {
    MissionType kind;
    float timeScale;
    bool mutualActive;
    float farClip;
    float gravityY;
  };
  const float defaultFar = LensSettings{}.farClipPlane;
  // Both defaults are read before the loop, since the boat case changes gravity: its expected
  // -4.905 is half of the standard 9.81.
  const float defaultGravity = Physics::gravity().y;
  const Case cases[] = {
      {.kind = MissionType::Air,
       .timeScale = 0.6f,
       .mutualActive = true,
       .farClip = defaultFar,
       .gravityY = defaultGravity},
      {.kind = MissionType::Toxic,
       .timeScale = 0.6f,
       .mutualActive = true,
       .farClip = defaultFar,
       .gravityY = defaultGravity},
      {.kind = MissionType::UnderwaterUp,
       .timeScale = 0.6f,
       .mutualActive = true,
       .farClip = 500.f,
       .gravityY = defaultGravity},
      {.kind = MissionType::Boat,
       .timeScale = 1.f,
       .mutualActive = false,
       .farClip = defaultFar,
       .gravityY = -4.905f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.kind));
    // Each kind starts from a new run, so a time scale, clip plane or gravity left by the previous
    // row cannot satisfy or spoil this one.
    Restart();
    Start(c.kind);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.timeScale);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Game().airUnderwaterMutual->activeSelf(), c.mutualActive);
    EXPECT_FLOAT_EQ(CameraManager::Get().PlayerCam->lens.farClipPlane, c.farClip);
    EXPECT_FLOAT_EQ(Physics::gravity().y, c.gravityY);
    // After the 0.3 s wait the launch pad is cleared for a run.
    const bool runner = c.kind != MissionType::Boat;
    // In the runner kinds the missile and its fire stay hidden until the run starts; a boat
    // mission leaves both active.
    EXPECT_EQ(MissileManager::Get().mainMissile->gameObject()->activeSelf(), !runner);
    EXPECT_EQ(Game().fireObject->activeSelf(), !runner);
    EXPECT_EQ(phases, (Phases{P::setup, P::waiting}));
  }
}

TEST_F(GameManagerTest, RunPhasesAndPauseRestoreTheScale) {
  Start(MissionType::Air);
  Game().PauseGame();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
  Game().ContinueGame();
  // The scale returns to the 0.6 of the waiting phase, not to 1, so resuming must use the value
  // that held before the pause.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.6f);

  Game().OnGameStartedByPlayerEventInvoke();
  Game().StartRunnerGame();
  EXPECT_TRUE(Game().runnerStarted);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(Game().rocketObject->activeSelf());
  EXPECT_TRUE(MissileManager::Get().mainMissile->gameObject()->activeSelf());
  Game().OnEndGameCamStarted();
  Game().StartEndGame();
  EXPECT_TRUE(Game().startedEndGame);
  // The four calls add launch, run, endcam and strike in that order. Pausing and continuing add
  // nothing to the list.
  EXPECT_EQ(phases, (Phases{P::setup, P::waiting, P::launch, P::run, P::endcam, P::strike}));
  // Outside a boat mission the boat start does nothing.
  Game().StartFPSGame();
  EXPECT_FALSE(Game().FPSGameStarted);
}

TEST_F(GameManagerTest, UnderwaterEffectsJoinTheAimingLayerWhenTheStrikeOpens) {
  Layers::Define(12, "aimTargetUI");
  Start(MissionType::Underwater);
  // Builds an effect root with one smoke child and returns the child, because the layer change is
  // expected on the listed particle objects.
  auto effect = [](const char* name) {
    GameObject* root = GameObject::Create(name);
    auto* particle = root->AddComponent<UnderwaterParticle>();
    GameObject* smoke = GameObject::Create("smoke", root->transform());
    particle->particleObjects = {Ref<GameObject>(smoke)};
    return smoke;
  };
  GameObject* kept = effect("kept");
  // An effect destroyed before the strike is simply not told.
  Object::Destroy(effect("gone")->transform()->parent()->gameObject());
  // A frame passes so that the destruction has been carried out before the strike opens.
  Frames(1);
  Game().StartEndGame();
  EXPECT_EQ(kept->layer(), 12);
}

TEST_F(GameManagerTest, StrikeReceivesTheMainMissileAndOneCloneLessThanTheCount) {
  // The opened count includes the main missile: 3 opened hand over the main one and 2 clones,
  // while 1 opened hands over the main one alone.
  const std::pair<int, std::size_t> cases[] = {{1, 1}, {3, 3}};
  for (const auto& [opened, handed] : cases) {
    Start(MissionType::Air);
    MissileManager::Get().openedMissiles = opened;
    Game().StartEndGame();
    PlayerShooter* shooter = PlayerShooter::Find();
    // An assertion that ends the test, because the next line reads the first element.
    ASSERT_EQ(shooter->allMissiles.size(), handed);
    EXPECT_EQ(shooter->allMissiles[0], MissileManager::Get().mainMissile);
    EXPECT_TRUE(shooter->visualPositioned) << "the hand-over placed the missile group";
  }
}

TEST_F(GameManagerTest, SecondFailAndFailAfterCompletionAreIgnored) {
  Start(MissionType::Air);
  Game().FailRunnerGame();
  Game().FailRunnerGame();
  EXPECT_TRUE(Game().failed);
  // The second call must raise no phase, otherwise anything listening for a failure would react
  // twice.
  EXPECT_EQ(Count(P::fail), 1);
  EXPECT_TRUE(Canvas().failPanel->gameObject()->activeSelf());

  Start(MissionType::Air);
  // Loading again added its own setup and waiting after the earlier fail; clearing leaves only
  // what completion and the late failure raise.
  phases.clear();
  Game().CompleteRunnerGame();
  Game().FailRunnerGame();
  EXPECT_TRUE(Game().runnerCompleted);
  EXPECT_FALSE(Game().failed);
  EXPECT_FALSE(Canvas().failPanel->gameObject()->activeSelf());
  EXPECT_EQ(phases, Phases{P::complete});
}

TEST_F(GameManagerTest, RunCompletionPaysFivePerMissileIntoMoneyAndRewards) {
  Start(MissionType::Air);
  MoneyManager::SetMoney(100);
  // The formation counted its main missile when it opened: 13 missiles in all.
  Stats().OnGainMissile(12);
  Game().CompleteRunnerGame();
  // 13 missiles at 5 each pay 65, and 100 + 65 is 165. The rewards below hold only the 65 earned,
  // not the balance.
  EXPECT_EQ(MoneyManager::money(), 165);
  EXPECT_EQ(Stats().rewards, 65);
  EXPECT_TRUE(Canvas().completePanel->gameObject()->activeSelf());
  EXPECT_EQ(Canvas().completePanel->rewardsTxt, nullptr);  // the test panel has no texts
}

TEST_F(GameManagerTest, BoatCompletionAdjustsTheStatisticsOnceByLevelKind) {
  struct Case {
    const char* level;
    bool airForce, landed, parachute;
    int kills, missiles;
  };
  // Every row starts with 7 kills and 3 missiles. Kills keep their 7 only on the plain level and
  // end at 3 on the other three. The missile count rises to 4 except on the parachute level, where
  // it stays at 3.
  const Case cases[] = {
      {.level = "parachute",
       .airForce = false,
       .landed = false,
       .parachute = true,
       .kills = 3,
       .missiles = 3},
      {.level = "plain",
       .airForce = false,
       .landed = false,
       .parachute = false,
       .kills = 7,
       .missiles = 4},
      {.level = "landed",
       .airForce = false,
       .landed = true,
       .parachute = false,
       .kills = 3,
       .missiles = 4},
      {.level = "air force",
       .airForce = true,
       .landed = false,
       .parachute = false,
       .kills = 3,
       .missiles = 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The scene is loaded again for each row without a full restart, so money and statistics are
    // set explicitly further down.
    Start(MissionType::Boat);
    FPSLevel* level = FPSLevel::Find();
    ASSERT_NE(level, nullptr);
    level->isAirForceFPS = c.airForce;
    level->isLandedLevel = c.landed;
    level->isParachuteLevel = c.parachute;
    level->moneyGain = 50;
    // The display's blood overlay and air-force kill counter, both showing.
    CanvasManager& canvas = Canvas();
    // The image gets a parent because completion hides the holder around it, which is the object
    // checked afterwards.
    GameObject* bloodHolder = GameObject::Create("blood");
    canvas.bloodImage =
        GameObject::Create("bloodImage", bloodHolder->transform())->AddComponent<Image>();
    canvas.airForceFixedKill = GameObject::Create("airForceFixedKill");
    canvas.airForceFixedKillCountText = GameObject::Create("count")->AddComponent<Text>();
    canvas.airForceFixedKillCountText->text = "12";
    MoneyManager::SetMoney(0);
    Stats().kills = 7;
    Stats().missile = 3;
    Game().CompleteFPSGame();
    EXPECT_EQ(Stats().kills, c.kills);
    EXPECT_EQ(Stats().missile, c.missiles);
    EXPECT_TRUE(level->missionCompleted);
    EXPECT_TRUE(Game().FPSGameFinished);
    EXPECT_FALSE(bloodHolder->activeSelf());
    // Only an air-force level hides the counter and resets its text to 0; on the others both stay
    // as they were.
    EXPECT_EQ(canvas.airForceFixedKill->activeSelf(), !c.airForce);
    EXPECT_EQ(canvas.airForceFixedKillCountText->text, c.airForce ? "0" : "12");
    // A second completion pays again but leaves the statistics alone.
    Game().CompleteFPSGame();
    // Two payments of 50 on a balance that started at 0.
    EXPECT_EQ(MoneyManager::money(), 100);
    EXPECT_EQ(Stats().kills, c.kills);
    EXPECT_EQ(Stats().missile, c.missiles);
    // Still closed right after the calls, which shows that the panel waits for its delay instead
    // of opening at once.
    EXPECT_FALSE(Canvas().completePanel->gameObject()->activeSelf());
    // At 60 frames per second 30 frames are 0.5 s, which leaves a margin over the delay.
    Frames(30);  // 0.3 s of game time later the panel opens
    EXPECT_TRUE(Canvas().completePanel->gameObject()->activeSelf());
  }
}

TEST_F(GameManagerTest, BoatModeStartsOnlyInABoatMissionAndFailsOnce) {
  Tweens::Install();
  Start(MissionType::Boat);
  // One chasing unit in the current wave and one in the next.
  FPSLevel* level = FPSLevel::Find();
  // Puts a boat and its follower on one object, moving at speed 6 so that a stop can be told from
  // a speed that was never set.
  auto unit = [](const char* name) {
    GameObject* object = GameObject::Create(name);
    auto* boat = object->AddComponent<Boat>();
    boat->follower = object->AddComponent<SplineFollower>();
    boat->follower->followSpeed = 6.f;
    return boat;
  };
  Boat* chasing = unit("chasing");
  Boat* waiting = unit("waiting");
  // The first wave is the current one when the mode starts, so only the chasing unit should react
  // to the failure.
  level->waves = {BoatWave{{Ref<Boat>(chasing)}}, BoatWave{{Ref<Boat>(waiting)}}};
  Game().StartFPSGame();
  EXPECT_TRUE(Game().FPSGameStarted);
  Game().FailFPSGame();
  Game().FailFPSGame();
  Frames(30);  // the units of the current wave slow to a stop in 0.3 s
  EXPECT_FLOAT_EQ(chasing->follower->followSpeed, 0.f);
  // A unit of a later wave keeps its full speed.
  EXPECT_FLOAT_EQ(waiting->follower->followSpeed, 6.f);
  EXPECT_EQ(Count(P::fail), 1);
  EXPECT_TRUE(Game().FPSGameFinished);
  EXPECT_TRUE(Canvas().failPanel->gameObject()->activeSelf());
  // The single fail at the end also covers the second call, which must add nothing.
  EXPECT_EQ(phases, (Phases{P::setup, P::waiting, P::boat, P::fail}));
}

}  // namespace
}  // namespace salvo
