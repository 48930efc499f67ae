// The start screen's hint hand: which upgrade button it points at, when it shows none, and
// its wait for the progress map.
#include "game/ui/EndGameTutorialPanel.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "game/core/MissionManager.h"
#include "game/core/MoneyManager.h"
#include "game/ui/MapPanel.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// Checks where Initialize places the hint hand among three upgrade buttons, and when it holds the
// hand back. The fixture gives every button a point at its own position, and PointedAt turns the
// hand's position back into a button index. Balance, mission index and the map flag live outside
// the panel, so the tests set them before calling Initialize. The map tests then open and close a
// map panel, whose closing ends the wait.
constexpr int kButtons = 3;

class EndGameTutorialPanelTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Stored values outlive a scene, so a mission index left by an earlier test would change
    // whether the panel waits for the map.
    Prefs::DeleteAll();
    tutorial = GameObject::Create("tutorial")->AddComponent<EndGameTutorialPanel>();
    tutorial->hand = Ref<GameObject>(GameObject::Create("hand"));
    tutorial->hand->SetActive(false);
    for (int i = 0; i < kButtons; ++i) {
      GameObject* object = GameObject::Create("upgradeButton");
      auto* button = object->AddComponent<UpgradeButton>();
      button->upgradeButton = object->AddComponent<Button>();
      GameObject* point = GameObject::Create("tutorialPoint", object->transform());
      // The points lie at x = 10, 20 and 30; PointedAt compares positions, so no two may coincide.
      point->transform()->SetPosition(Vector3(10.f * static_cast<float>(i + 1), 0.f, 0.f));
      tutorial->upgradeButtonDatas.push_back({Ref<UpgradeButton>(button), point->transform()});
    }
  }

  void TearDown() override {
    Prefs::DeleteAll();  // the mission index
    EngineFixture::TearDown();
  }

  UpgradeButton& ButtonAt(int i) {
    return *tutorial->upgradeButtonDatas[static_cast<std::size_t>(i)].upgradeButton;
  }
  // The entry the hand stands on, -1 when it is hidden.
  int PointedAt() {
    if (!tutorial->hand->activeSelf())
      return -1;
    for (int i = 0; i < kButtons; ++i)
      if (tutorial->hand->transform()->position() ==
          tutorial->upgradeButtonDatas[static_cast<std::size_t>(i)].tutorialTransform->position())
        return i;
    // Shown but on no known point. Kept apart from -1 so that a misplaced hand never passes for a
    // hidden one.
    return -2;
  }

  EndGameTutorialPanel* tutorial = nullptr;
};

// The least upgraded button is chosen first and only then tested for price, interactable and
// visibility; there is no second choice. With purchases {1, 0, 1}, prices {100, 500, 100} and a
// balance of 200, button 1 is chosen, 500 exceeds 200 and the hand stays hidden, although both
// others are affordable. A balance equal to the price is enough.
TEST_F(EndGameTutorialPanelTest, PointsAtTheLeastUpgradedButtonOnlyWhenItCanBeBought) {
  struct Case {
    const char* name;
    std::array<int, kButtons> purchases;
    std::array<int, kButtons> prices;
    std::array<bool, kButtons> interactable;
    int money;
    int pointed;  // -1: no hand
    bool onScreen = true;
  };
  const Case cases[] = {
      {.name = "fewest purchases",
       .purchases = {2, 0, 1},
       .prices = {300, 100, 200},
       .interactable = {true, true, true},
       .money = 1000,
       .pointed = 1},
      {.name = "a tie goes to the earliest",
       .purchases = {1, 0, 0},
       .prices = {200, 100, 100},
       .interactable = {true, true, true},
       .money = 1000,
       .pointed = 1},
      {.name = "balance exactly the price",
       .purchases = {0, 1, 1},
       .prices = {150, 100, 100},
       .interactable = {true, true, true},
       .money = 150,
       .pointed = 0},
      {.name = "least upgraded costs more than the balance",
       .purchases = {1, 0, 1},
       .prices = {100, 500, 100},
       .interactable = {true, true, true},
       .money = 200,
       .pointed = -1},
      {.name = "least upgraded is disabled",
       .purchases = {1, 0, 1},
       .prices = {100, 100, 100},
       .interactable = {true, false, true},
       .money = 1000,
       .pointed = -1},
      {.name = "the buttons are hidden",
       .purchases = {0, 0, 0},
       .prices = {100, 100, 100},
       .interactable = {true, true, true},
       .money = 1000,
       .pointed = -1,
       .onScreen = false},
  };
  // The rows share one scene, so each writes every input again, including the active flag that
  // defaults to true in the table.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoneyManager::SetMoney(c.money);
    for (int i = 0; i < kButtons; ++i) {
      ButtonAt(i).upgradedLevel = c.purchases[static_cast<std::size_t>(i)];
      ButtonAt(i).price = c.prices[static_cast<std::size_t>(i)];
      ButtonAt(i).upgradeButton->interactable = c.interactable[static_cast<std::size_t>(i)];
      ButtonAt(i).gameObject()->SetActive(c.onScreen);
    }
    // A hand left from an earlier start is taken back when nothing can be bought now.
    tutorial->hand->SetActive(true);
    tutorial->Initialize();
    EXPECT_EQ(PointedAt(), c.pointed);
    EXPECT_EQ(tutorial->tutorialActive, c.pointed >= 0);
  }
}

// The wait depends on the flag together with a mission index other than 0, not on whether the map
// is already open when Initialize runs. The second row covers that order: the map opens afterwards
// and the hand still has to wait.
TEST_F(EndGameTutorialPanelTest, WaitsForTheMapOpenedAtSceneStartToClose) {
  MoneyManager::SetMoney(1000);
  auto* map = GameObject::Create("map")->AddComponent<MapPanel>();
  struct Case {
    const char* name;
    bool shouldOpenMapPanel;
    int mission;
    bool mapOpensFirst, waits;
  };
  const Case cases[] = {
      {.name = "map opened at scene start",
       .shouldOpenMapPanel = true,
       .mission = 2,
       .mapOpensFirst = true,
       .waits = true},
      {.name = "the mission spawned before the map opened",
       .shouldOpenMapPanel = true,
       .mission = 2,
       .mapOpensFirst = false,
       .waits = true},
      {.name = "the first mission: the flag is set but no map opens",
       .shouldOpenMapPanel = true,
       .mission = 0,
       .mapOpensFirst = false,
       .waits = false},
      {.name = "no map due",
       .shouldOpenMapPanel = false,
       .mission = 2,
       .mapOpensFirst = false,
       .waits = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MissionManager::shouldOpenMapPanel = c.shouldOpenMapPanel;
    MissionManager::SetMissionID(c.mission);
    map->gameObject()->SetActive(c.mapOpensFirst);
    tutorial->Initialize();
    // For waiting rows this opens the map if it is not open yet; for the others it stays closed,
    // as it already was.
    map->gameObject()->SetActive(c.waits);
    // The guide counts as active even while its hand is held back, so the flag does not tell
    // whether the hand is visible.
    EXPECT_TRUE(tutorial->tutorialActive);
    EXPECT_EQ(tutorial->hand->activeSelf(), !c.waits);
    // The buttons keep equal purchase counts here, so the tie goes to the first one, index 0.
    map->gameObject()->SetActive(false);
    EXPECT_EQ(PointedAt(), 0) << "shown, on the first button, once the map is closed";
    // The wait ends with the close: a later open and close of the map changes nothing.
    tutorial->hand->SetActive(false);
    map->gameObject()->SetActive(true);
    map->gameObject()->SetActive(false);
    EXPECT_FALSE(tutorial->hand->activeSelf());
  }
}

TEST_F(EndGameTutorialPanelTest, DeactivatingHidesTheHandAndEndsTheWaitForTheMap) {
  MoneyManager::SetMoney(1000);
  auto* map = GameObject::Create("map")->AddComponent<MapPanel>();
  MissionManager::shouldOpenMapPanel = true;
  // A nonzero index with the flag set makes Initialize wait, so there is a pending wait for the
  // deactivation to end.
  MissionManager::SetMissionID(1);
  tutorial->Initialize();
  tutorial->DeactivateTutorial();
  EXPECT_FALSE(tutorial->tutorialActive);
  // This close would bring up the hand if the wait were still pending.
  map->gameObject()->SetActive(false);
  EXPECT_FALSE(tutorial->hand->activeSelf());

  GameObject* pose = GameObject::Create("pose");
  // The upgrade points all have y = 0, so a hand at y = 5 can only have taken its place from the
  // pose list.
  pose->transform()->SetPosition(Vector3(0.f, 5.f, 0.f));
  tutorial->tutorialPoses.emplace_back(pose->transform());
  tutorial->GivePointToHand();
  EXPECT_EQ(tutorial->hand->transform()->position(), Vector3(0.f, 5.f, 0.f));
}

}  // namespace
}  // namespace salvo
