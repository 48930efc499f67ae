// The game played from a fresh install through the real start-up, a completed attempt, a
// failed one and the continue controls, checking what the player would see after each.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "engine/core/Ref.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MissionManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/Playerstats.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/StartUpgradePanel.h"
#include "game/ui/UpgradeManager.h"

namespace salvo {
namespace {

using Phase = GameManager::Phase;

// Generous: a load plus the set-up's 0.3 s wait takes a few dozen frames.
constexpr int kMaxFramesPerStep = 600;

class GameFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() /
              ("salvo-flow-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }

  bool Begin() {
    RunOptions options;
    options.headless = true;
    options.seed = 7;
    options.dataDir = dataDir.string();
    if (!Runtime::Begin(options))
      return false;
    GameManager::OnPhaseChanged->AddListener([this](Phase phase) { trace.push_back(phase); });
    return true;
  }

  // Runs frames until `done` holds; false when it never does.
  static bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < kMaxFramesPerStep; ++i) {
      if (done())
        return true;
      Runtime::RunHeadless(1);
    }
    return done();
  }

  // Runs frames until a GameManager other than `previous` has reached the waiting phase
  // (the player could launch now); the trace then holds this attempt's phases only.
  bool RunUntilNewAttemptWaits(const Ref<GameManager>& previous) {
    trace.clear();
    const bool reached = RunUntil([&] {
      GameManager* current = GameManager::Find();
      return current != nullptr && current != previous.get() && !trace.empty() &&
             trace.back() == Phase::waiting;
    });
    game = Ref<GameManager>(GameManager::Find());
    return reached;
  }

  static void ExpectCounters(int mission, int missileTracks, int torpedoTracks) {
    EXPECT_EQ(Prefs::GetInt("mission"), mission);
    EXPECT_EQ(Prefs::GetInt("MissilelevelIndex"), missileTracks);
    EXPECT_EQ(Prefs::GetInt("TorpidolevelIndex"), torpedoTracks);
  }

  // The attempt now in play: mission counter, kind and track kind, and the level number
  // on the display (the kind's track counter plus one).
  static void ExpectAttempt(int missionIndex, MissionType kind, LevelType trackKind,
                            const std::string& levelShown) {
    MissionManager* missions = MissionManager::Find();
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(missions->currentMissionIndex, missionIndex);
    ASSERT_TRUE(missions->currentMission);
    EXPECT_EQ(missions->currentMission->missionType, kind);
    LevelManager* levels = LevelManager::Find();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->levelType, trackKind);
    EXPECT_TRUE(levels->activeLevel) << "the track was not created";
    CanvasManager* canvas = CanvasManager::Find();
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(canvas->levelText);
    EXPECT_EQ(canvas->levelText->text, levelShown);
    // The start upgrade panel shows the mission's weapon line.
    StartUpgradePanel* upgrades = StartUpgradePanel::Find();
    ASSERT_NE(upgrades, nullptr);
    EXPECT_EQ(upgrades->shownGun, UpgradeManager::MissionToGunTypeMap(kind));
  }

  std::filesystem::path dataDir;
  std::vector<Phase> trace;
  Ref<GameManager> game;
};

TEST_F(GameFlowTest, CompleteFailRetryAndNextTrackFromAFreshInstall) {
  ASSERT_TRUE(Begin());
  const std::vector<Phase> setUp{Phase::setup, Phase::waiting};

  // Start-up: the first scene loads the gameplay scene, which sets up mission 0 (Air).
  ASSERT_TRUE(RunUntilNewAttemptWaits({})) << "the first attempt never reached waiting";
  EXPECT_EQ(trace, setUp);
  ExpectAttempt(0, MissionType::Air, LevelType::Missile, "1");
  ExpectCounters(0, 0, 0);

  // Completed with 3 missiles gained besides the main one: 5 money each; the target is
  // destroyed, so the continue control goes to the next mission.
  Playerstats::Get().OnGainMissile(3);
  game->CompleteRunnerGame();
  Runtime::RunHeadless(1);
  EXPECT_EQ(trace.back(), Phase::complete);
  EXPECT_EQ(MoneyManager::money(), 20);
  EXPECT_TRUE(CanvasManager::Get().completePanel->gameObject()->activeSelf());

  Ref<GameManager> previous = game;
  MissionManager::Get().LoadNextMissionButtonEvent();
  ExpectCounters(1, 1, 0);
  ASSERT_TRUE(RunUntilNewAttemptWaits(previous)) << "the next mission never reached waiting";
  EXPECT_FALSE(previous) << "the old scene's controller survived the reload";
  EXPECT_EQ(trace, setUp);
  ExpectAttempt(1, MissionType::Underwater, LevelType::Torpido, "1");
  EXPECT_EQ(MoneyManager::money(), 20) << "money must outlive the reload";
  EXPECT_EQ(Playerstats::Get().missile, 1) << "statistics start fresh";

  // Failed: the retry replays the same track and changes no counter.
  game->FailRunnerGame();
  EXPECT_EQ(trace.back(), Phase::fail);
  EXPECT_TRUE(CanvasManager::Get().failPanel->gameObject()->activeSelf());
  previous = game;
  LevelManager::Get().LoadCurrentLevel();
  ASSERT_TRUE(RunUntilNewAttemptWaits(previous)) << "the retry never reached waiting";
  EXPECT_FALSE(previous);
  EXPECT_EQ(trace, setUp);
  ExpectCounters(1, 1, 0);
  ExpectAttempt(1, MissionType::Underwater, LevelType::Torpido, "1");

  // Completed with the target still standing: the next track of the same mission.
  game->CompleteRunnerGame();
  Runtime::RunHeadless(1);
  EXPECT_EQ(trace.back(), Phase::complete);
  previous = game;
  LevelManager::Get().LoadNextLevelButtonEvent();
  ExpectCounters(1, 1, 1);
  ASSERT_TRUE(RunUntilNewAttemptWaits(previous)) << "the next track never reached waiting";
  EXPECT_FALSE(previous);
  EXPECT_EQ(trace, setUp);
  ExpectAttempt(1, MissionType::Underwater, LevelType::Torpido, "2");
  EXPECT_EQ(MoneyManager::money(), 25) << "the main missile paid 5";

  // Leaving the game writes the money and the counters to prefs.json.
  Runtime::End();
  ASSERT_TRUE(std::filesystem::exists(dataDir / "prefs.json"));
  Prefs::Open(dataDir);
  EXPECT_EQ(Prefs::GetInt("money"), 25);
  ExpectCounters(1, 1, 1);
  Prefs::Close();
}

}  // namespace
}  // namespace salvo
