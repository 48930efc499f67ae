// The analytics bridge in the flow scene: which events a player's starts, failures and
// completions send, with which parameters, and that a broken disk never stops the game.
#include "game/analytics/ZarvoManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/analytics/AnalyticsWriter.h"
#include "game/core/GameManager.h"
#include "game/core/MissionManager.h"
#include "game/core/MoneyManager.h"
#include "game/ships/BattleshipBase.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/CanvasManager.h"
#include "tests/game/analytics/AnalyticsFiles.h"
#include "tests/game/support/FlowScene.h"

namespace salvo {
namespace {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

class ZarvoManagerTest : public testing::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    dir = testing::FreshTestDir();
    AnalyticsWriter::Open(dir);
    // The game scene holds the bridge; the flow scene gets one with every load.
    SceneManager::sceneLoaded().AddListener([](const std::string& name) {
      if (name == kScene)
        GameObject::Create("analytics")->AddComponent<ZarvoManager>();
    });
  }
  void TearDown() override {
    AnalyticsWriter::Close();
    FlowFixture::TearDown();
    std::filesystem::remove_all(dir);
  }

  // Loads the scene at mission counter 2 (mission 3) with this much money.
  static void StartMission3(int money = 250) {
    MissionManager::SetMissionID(2);
    LoadAndSettle();
    MoneyManager::SetMoney(money);
  }
  // The player holds the start control (what the run controller calls).
  static void Play() { GameManager::Get().OnGameStartedByPlayerEventInvoke(); }
  static void Retry() {
    MissionManager::Get().LoadCurrentMission();
    SettleReload();
  }
  static int StoredCount() { return Prefs::GetInt(ZarvoManager::kMiniLevelKey, -1); }

  std::vector<Json> Lines() const {
    AnalyticsWriter::Flush();
    return testing::ParsedLines(dir);
  }
  Names EventNames() const {
    Names names;
    for (const Json& line : Lines())
      names.push_back(line.value("event", ""));
    return names;
  }
  // The last line for this event; fails the test when there is none.
  Json Last(const std::string& event) const {
    const std::vector<Json> lines = Lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
      if (it->value("event", "") == event)
        return *it;
    ADD_FAILURE() << "no " << event << " event";
    return Json::object();
  }
  static Json PlayParams(int mission, int play, int balance) {
    return Json{{"missionID", mission},
                {"miniMissionID", play},
                {"miniMissionName", "Untitled"},
                {"balance", balance}};
  }

  std::filesystem::path dir;
};

TEST_F(ZarvoManagerTest, FirstStartOfMission3SendsMissionStartedThenThePlayStartedLater) {
  StartMission3();
  Play();
  ASSERT_EQ(EventNames(), Names{"missionStarted"});
  const Json started = Last("missionStarted");
  EXPECT_EQ(started["type"], "progression");
  EXPECT_EQ(started["missionID"], 3);
  EXPECT_EQ(started["params"], (Json{{"missionName", "missionStarted"}}));
  EXPECT_TRUE(started["time"].is_number_integer());

  // 0.2 s of game time, at the set-up's time scale of 0.6: 20 frames.
  Frames(15);
  EXPECT_EQ(EventNames(), Names{"missionStarted"});
  Frames(15);
  ASSERT_EQ(EventNames(), (Names{"missionStarted", "miniLevelStarted"}));
  const Json play = Last("miniLevelStarted");
  EXPECT_EQ(play["type"], "event");
  EXPECT_EQ(play["targets"], 4);
  EXPECT_EQ(play["params"], PlayParams(3, 1, 250));
  EXPECT_FALSE(play.contains("timed"));
}

TEST_F(ZarvoManagerTest, FailingAndRetryingKeepsThePlayCountAndStartsTheMissionOnce) {
  StartMission3();
  for (int attempt = 0; attempt < 2; ++attempt) {
    Play();
    Frames(30);
    GameManager::Get().FailRunnerGame();
    EXPECT_EQ(Last("miniLevelFailed")["params"], PlayParams(3, 1, 250));
    EXPECT_EQ(StoredCount(), 1);
    Retry();
  }
  EXPECT_EQ(EventNames(), (Names{"missionStarted", "miniLevelStarted", "miniLevelFailed",
                                 "miniLevelStarted", "miniLevelFailed"}));
}

TEST_F(ZarvoManagerTest, CompletingAPlayCountsItAndCompletingTheMissionRestartsTheCount) {
  struct Case {
    const char* name;
    bool shipLeft;
    int storedAfter;
    Names namesAfterDelay;
  };
  const Case cases[] = {
      {.name = "ships left",
       .shipLeft = true,
       .storedAfter = 3,
       .namesAfterDelay = {"missionStarted", "miniLevelStarted", "miniLevelCompleted"}},
      {.name = "mission completed",
       .shipLeft = false,
       .storedAfter = 1,
       .namesAfterDelay = {"missionStarted", "miniLevelStarted", "miniLevelCompleted",
                           "missionComplete"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Prefs::SetInt(ZarvoManager::kMiniLevelKey, 2);  // the third play of the mission
    StartMission3();
    if (c.shipLeft) {
      auto* ship = GameObject::Create("ship")->AddComponent<BattleshipBase>();
      _3DButtonListener::Get().battleships.emplace_back(ship);
    }
    Play();
    Frames(30);
    GameManager::Get().CompleteRunnerGame();
    ASSERT_TRUE(CanvasManager::Get().completePanel->gameObject()->activeSelf());
    // Sent with the count before it rose; the money already holds the run's pay.
    EXPECT_EQ(Last("miniLevelCompleted")["params"], PlayParams(3, 2, MoneyManager::money()));
    EXPECT_EQ(StoredCount(), c.storedAfter);
    EXPECT_EQ(ZarvoManager::lastStartedMiniLevel.get(), c.storedAfter);

    Frames(15);  // 0.15 s of game time: the mission-complete progression is not out yet
    EXPECT_EQ(EventNames().back(), "miniLevelCompleted");
    Frames(30);
    EXPECT_EQ(EventNames(), c.namesAfterDelay);
    if (!c.shipLeft) {
      const Json complete = Last("missionComplete");
      EXPECT_EQ(complete["type"], "progression");
      EXPECT_EQ(complete["params"], (Json{{"missionState", "missionComplete"}}));
    }
  }
}

TEST_F(ZarvoManagerTest, RestartedGameStartsTheMissionAgainAndKeepsThePlayCount) {
  StartMission3();
  _3DButtonListener::Get().battleships.emplace_back(
      GameObject::Create("ship")->AddComponent<BattleshipBase>());
  Play();
  Frames(30);
  GameManager::Get().CompleteRunnerGame();
  ASSERT_EQ(StoredCount(), 2);

  // A new application run with the stored preferences of the last one.
  const int stored = StoredCount();
  TearDown();
  SetUp();
  Prefs::SetInt(ZarvoManager::kMiniLevelKey, stored);
  StartMission3();
  Play();
  Frames(30);
  EXPECT_EQ(EventNames(), (Names{"missionStarted", "miniLevelStarted"}));
  EXPECT_EQ(Last("miniLevelStarted")["params"], PlayParams(3, 2, 250));
}

TEST_F(ZarvoManagerTest, UnwritableFolderLeavesTheGameGoingWithOneErrorLogged) {
  AnalyticsWriter::Close();
  std::ofstream(dir / "file") << "not a folder";
  AnalyticsWriter::Open(dir / "file" / "salvo");
  Log::StartCapture();
  StartMission3();
  Play();
  Frames(30);
  GameManager::Get().FailRunnerGame();
  Retry();
  Play();
  Frames(30);
  GameManager::Get().CompleteRunnerGame();
  Frames(30);
  AnalyticsWriter::Flush();
  EXPECT_TRUE(CanvasManager::Get().completePanel->gameObject()->activeSelf());
  EXPECT_EQ(StoredCount(), 1);  // the mission was completed
  EXPECT_EQ(testing::CapturedCount("analytics: cannot write"), 1);
}

TEST_F(ZarvoManagerTest, TheMissionCompleteProgressionOutlivesAContinuePressedAtOnce) {
  StartMission3();
  Play();
  Frames(30);
  GameManager::Get().CompleteRunnerGame();  // no ship left: the mission is completed
  ASSERT_TRUE(CanvasManager::Get().completePanel->gameObject()->activeSelf());
  Frames(2);  // well within the progression's 0.2 s
  MissionManager::Get().LoadNextMissionButtonEvent();
  SettleReload();
  Frames(30);
  const Names names = EventNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "missionComplete"), 1);
  EXPECT_EQ(names.back(), "missionComplete");
}

}  // namespace
}  // namespace salvo
