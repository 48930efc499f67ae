/*
 * Tests the money total through loading, earning, spending, saving and scene reloads. A registered
 * scene supplies the manager together with the stats and the counter it updates, and the tests
 * drive it through static calls. Stored preferences are the shared state: they are read when the
 * manager is first created and written on quit or on a late enough pause or resume. Tests
 * therefore set or clear them before loading the scene, and after any EndRun, which writes them
 * again.
 */
#include "game/core/MoneyManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/core/Playerstats.h"
#include "game/ui/CanvasManager.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// Runs on each load of "test/money", so a reload makes a second MoneyManager beside the surviving
// one. That is how the reload test gets its copy.
void BuildGameplay() {
  GameObject::Create("money")->AddComponent<MoneyManager>();
  GameObject::Create("stats")->AddComponent<Playerstats>();
  GameObject* canvasObject = GameObject::Create("canvas");
  auto* canvas = canvasObject->AddComponent<CanvasManager>();
  canvas->moneyCount =
      GameObject::Create("moneyCount", canvasObject->transform())->AddComponent<Text>();
}

class MoneyManagerTest : public testing::EngineFixture {
 protected:
  // Preferences outlive a single test, so they are cleared on both sides to keep one test's money
  // out of the next.
  void SetUp() override {
    EngineFixture::SetUp();
    Prefs::DeleteAll();
    SceneManager::Register("test/money", BuildGameplay);
  }
  void TearDown() override {
    Prefs::DeleteAll();
    EngineFixture::TearDown();
  }
  // Needs a CanvasManager with moneyCount wired, so it cannot be used in the bare scene.
  static std::string Counter() { return CanvasManager::Get().moneyCount->text; }
};

TEST_F(MoneyManagerTest, LoadsOnceAndEarningRaisesMoneyRewardsAndTheCounter) {
  // Must be stored before the scene loads, because the manager reads it only when it is created.
  Prefs::SetInt("money", 250);
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("test/money"));
  Frames(1);
  EXPECT_EQ(MoneyManager::money(), 250);
  EXPECT_EQ(Counter(), "250");
  EXPECT_TRUE(MoneyManager::Get().initialSceneLoaded);

  MoneyManager::Increment(60);
  EXPECT_EQ(MoneyManager::money(), 310);
  EXPECT_EQ(Playerstats::Get().rewards, 60);
  EXPECT_EQ(Counter(), "310");
  EXPECT_EQ(CanvasManager::Get().moneyPops, 1);

  // Spending has no floor; the callers check affordability.
  MoneyManager::Decrement(400);
  // 310 - 400 = -90; the balance is not held at zero.
  EXPECT_EQ(MoneyManager::money(), -90);
  EXPECT_EQ(Counter(), "-90");

  // The copy arriving with a reload neither reloads nor resets the money, and nothing but
  // quit or pause wrote it.
  EXPECT_EQ(Prefs::GetInt("money"), 250);
  // A value that differs from both 250 and -90, so a copy that loaded again would show up as 999.
  Prefs::SetInt("money", 999);
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("test/money"));
  Frames(2);
  EXPECT_EQ(MoneyManager::money(), -90);
  EXPECT_EQ(Counter(), "-90");
}

TEST_F(MoneyManagerTest, CounterIsSkippedWithoutADisplay) {
  // This scene has a manager but no canvas and no stats, so SetMoney has to work with no counter
  // to write to.
  SceneManager::Register("test/bare",
                         [] { GameObject::Create("m")->AddComponent<MoneyManager>(); });
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("test/bare"));
  MoneyManager::SetMoney(7);
  EXPECT_EQ(MoneyManager::GetMoney(), 7);
}

TEST_F(MoneyManagerTest, SavedOnQuit) {
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("test/money"));
  Frames(1);
  MoneyManager::Increment(45);
  Application::EndRun();
  EXPECT_EQ(Prefs::GetInt("money"), 45);
  // Opens a run again so that the fixture's teardown finds one, as it would after the other tests.
  Application::BeginRun(1234);
}

TEST_F(MoneyManagerTest, PauseOrResumeSavesOnlyTwoSecondsAfterASceneLoad) {
  struct Case {
    int frames;  // of 1/60 s after the load
    bool pause;  // pause, else resume after a pause
    bool saved;
  };
  // At 60 frames a second these are 0.5 s, about 1.83 s and 3 s after the load, on both sides of
  // the two-second limit. The last row checks that a resume saves as well as a pause.
  const Case cases[] = {{.frames = 30, .pause = true, .saved = false},
                        {.frames = 110, .pause = true, .saved = false},
                        {.frames = 180, .pause = true, .saved = true},
                        {.frames = 180, .pause = false, .saved = true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frames << " frames, pause " << c.pause);
    // EndRun stores the money, so the preferences are deleted after it. In the other order the
    // last pass's save would remain and HasKey would be true from the start.
    Application::EndRun();
    Prefs::DeleteAll();
    Application::BeginRun(1234);
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("test/money"));
    Frames(1);
    MoneyManager::Increment(80);
    if (!c.pause) {
      Application::NotifyPause(true);
      Prefs::DeleteAll();  // keep only what the resume writes
    }
    // One frame has already run since the load, so this brings the total to c.frames.
    Frames(c.frames - 1);
    Application::NotifyPause(c.pause);
    EXPECT_EQ(Prefs::HasKey("money"), c.saved);
    if (!c.pause)
      continue;
    // Undoes the pause before the next pass; a resume case has already ended unpaused.
    Application::NotifyPause(false);
  }
}

TEST_F(MoneyManagerTest, MoneyAtTheEndsOfIntStaysThereInsteadOfWrapping) {
  struct Case {
    const char* name;
    int stored;
    int earned;
    int spent;
    int expected;
  };
  // The last row is the subtle one: 0 - INT_MIN is 2147483648, one more than INT_MAX, so the
  // result must stop at INT_MAX. Negating the amount as an int would itself overflow.
  const Case cases[] = {
      {.name = "earning at the largest int",
       .stored = INT_MAX,
       .earned = 30,
       .spent = 0,
       .expected = INT_MAX},
      {.name = "earning past the largest int",
       .stored = INT_MAX - 10,
       .earned = 30,
       .spent = 0,
       .expected = INT_MAX},
      {.name = "spending at the smallest int",
       .stored = INT_MIN,
       .earned = 0,
       .spent = 30,
       .expected = INT_MIN},
      {.name = "spending the smallest int",
       .stored = 0,
       .earned = 0,
       .spent = INT_MIN,
       .expected = INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Application::EndRun();
    Application::BeginRun(1234);
    // Set after EndRun, which writes the previous run's money, and before the load, which reads
    // this value.
    Prefs::SetInt("money", c.stored);
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("test/money"));
    Frames(1);
    MoneyManager::Increment(c.earned);
    MoneyManager::Decrement(c.spent);
    EXPECT_EQ(MoneyManager::money(), c.expected);
    Application::EndRun();  // quitting stores it
    EXPECT_EQ(Prefs::GetInt("money"), c.expected);
    Application::BeginRun(1234);
  }
}

}  // namespace
}  // namespace salvo
