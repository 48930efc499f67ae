/*
 * Checks the upgrade screens as a set: the price tables, the start panel, the upgrade view, the
 * tabs that switch between them and the hint hand. The panels are built on one canvas over one
 * UpgradeManager, and the tests act mostly through simulated taps. A purchase shows up in three
 * places, the money, a counter in the prefs and the button's price text, and the tests compare
 * these. Since money and purchases decide what the panels show, the tests set them before asking a
 * panel to refresh.
 */
#include "content/UpgradePanels.h"

#include <gtest/gtest.h>

#include "content/MissilePrefabs.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/MoneyManager.h"
#include "game/ui/EndGameTutorialPanel.h"
#include "game/ui/GameSettings.h"
#include "game/ui/MainUpgradePanel.h"
#include "game/ui/MapPanel.h"
#include "game/ui/PlayButton.h"
#include "game/ui/StartUpgradePanel.h"
#include "game/ui/UpgradeManager.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace salvo {
namespace {

constexpr double kFrame = FrameLoop::kHeadlessFrameSeconds;
using Kind = Upgrade::upgradeTypes;

class UpgradePanelsTest : public testing::UiFixture {
 protected:
  // The prefs are cleared before the settings, manager and panels are created, so purchases left
  // by an earlier test can't reach them. A test may also call this again midway to start over.
  void SetUp() override {
    UiFixture::SetUp();
    Tweens::Install();
    Prefs::DeleteAll();
    GameObject::Create("settings")->AddComponent<GameSettings>();
    manager = GameObject::Create("upgrades")->AddComponent<UpgradeManager>();
    const UpgradePanels::Panels panels = UpgradePanels::Build(canvas->transform());
    start = panels.start;
    main = panels.main;
    tutorial = panels.tutorial;
    tabs = panels.play;
  }

  // Taps the middle of an element through the touch input.
  void Tap(const Component* element) {
    // Accepts any component whose object has a RectTransform, so tabs and upgrade buttons are
    // tapped alike. The position is read at the moment of the tap, after any earlier movement.
    const Vector2 p = element->GetComponent<RectTransform>()->screenRect().center();
    Input::Play(TouchScript().Down(kFrame, p).Up(3 * kFrame, p));
    Frames(5);
  }

  // SetUp assigns all of these anew, so a test that repeats it must fetch pointers to buttons
  // again afterwards.
  UpgradeManager* manager = nullptr;
  StartUpgradePanel* start = nullptr;
  MainUpgradePanel* main = nullptr;
  EndGameTutorialPanel* tutorial = nullptr;
  PlayButton* tabs = nullptr;
};

TEST_F(UpgradePanelsTest, TheTablesHoldEveryPriceAndValueAndRiseInPrice) {
  for (GunType gun : {GunType::Missile, GunType::Torpido, GunType::MachineGun}) {
    SCOPED_TRACE(ToString(gun));
    ASSERT_EQ(manager->GunLevelCount(gun), MissilePrefabs::kGunLevels) << "one model per level";
    for (const GunLevel& level : manager->LevelsOf(gun)->gunLevelList) {
      EXPECT_LT(level.powerMin, level.powerMax);
      EXPECT_EQ(level.upgrades.size(), 3u);
      for (const auto& [kind, upgrade] : level.upgrades) {
        // Both sides are booleans that must match: machine gun upgrades have enum values from 3
        // up, and the other two guns' upgrades have values below 3. A kind in the wrong gun's
        // table fails either way.
        EXPECT_EQ(gun == GunType::MachineGun, static_cast<int>(kind) >= 3) << ToString(kind);
        // The tables run from index 0 to MaxUpgrade inclusive, so a MaxUpgrade of 4 needs five
        // entries. The size is asserted, not just expected, because the loop below indexes up to
        // MaxUpgrade.
        ASSERT_EQ(upgrade.upgradePrices.size(), static_cast<std::size_t>(upgrade.MaxUpgrade + 1));
        ASSERT_EQ(upgrade.upgradeValues.size(), static_cast<std::size_t>(upgrade.MaxUpgrade + 1));
        for (int n = 1; n <= upgrade.MaxUpgrade; ++n)
          EXPECT_GT(upgrade.upgradePrices[n], upgrade.upgradePrices[n - 1]);
      }
    }
  }
}

TEST_F(UpgradePanelsTest, TappingABuyButtonBuysOnlyWhenTheMoneyCoversThePrice) {
  struct Case {
    const char* name;
    int money;
    int moneyAfter, purchases;
  };
  // The first missile damage purchase costs 100.
  const Case cases[] = {
      {.name = "short of the price", .money = 99, .moneyAfter = 99, .purchases = 0},
      {.name = "enough", .money = 160, .moneyAfter = 60, .purchases = 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds the whole fixture so that the second case doesn't inherit the first one's money,
    // purchases or panels. The money is set only afterwards, since SetUp clears the prefs.
    TearDown();
    SetUp();
    MoneyManager::SetMoney(c.money);
    start->StartUpgradePanelUpdate(GunType::Missile);
    const UpgradeButton* damage = start->group.upgradeButtons.at(Kind::damage).get();
    // The case figures depend on this price: 99 falls one short, while 160 leaves 60. If the table
    // changes, the test stops here rather than failing on the sums.
    ASSERT_EQ(damage->priceTM->text, "100");
    Tap(damage);
    EXPECT_EQ(MoneyManager::money(), c.moneyAfter);
    // The pref counts purchases of damage at missile level 0, so a refused tap must leave it
    // reading 0.
    EXPECT_EQ(Prefs::GetInt("GunMissilelevel0upgradedamage"), c.purchases);
  }
}

TEST_F(UpgradePanelsTest, TheStartPanelLeavesTheScreenCentreToTheLaunchTap) {
  const Vector2 centre(Screen::width() / 2.f, Screen::height() / 2.f);
  const auto* group =
      start->transform()->Find("group")->gameObject()->GetComponent<RectTransform>();
  EXPECT_FALSE(group->ContainsScreenPoint(centre));
  // Screen y grows upwards, so a top edge below the centre's y puts the whole group in the lower
  // half.
  EXPECT_LT(group->screenRect().max.y, centre.y) << "in the lower half";
}

// The start screen's tabs: UPGRADE opens the upgrade view, PLAY goes back, and in the play
// view PLAY closes the progress map.
TEST_F(UpgradePanelsTest, TheTabsSwitchViewsAndPlayClosesTheMap) {
  PlayButton* play = tabs;
  Transform* strip = play->transform()->parent();
  Button* upgradeTab = strip->Find("upgradeTab")->gameObject()->GetComponent<Button>();
  auto* highlight = play->buttonYellowTransform->gameObject()->GetComponent<RectTransform>();
  // Looks the position up when called, so the expected place of the highlight follows the tab's
  // current layout.
  const auto at = [](const Component* element) {
    return element->GetComponent<RectTransform>()->screenPosition();
  };
  struct View {
    bool upgrade;
    const char* playText;
    const Component* highlightOn;
    Color tabColor;
  };
  const View playView{false, "PLAY", play, Color::white()};
  const View upgradeView{true, "", upgradeTab, Color::black()};
  // Compares all that a switch of view changes in one go, so a half-finished switch fails. The
  // highlight may be up to half a pixel off its tab, as it gets there by moving.
  const auto expectView = [&](const View& view) {
    EXPECT_EQ(play->playbuttonMoved, view.upgrade);
    EXPECT_EQ(main->gameObject()->activeSelf(), view.upgrade);
    EXPECT_EQ(play->mapObject->activeSelf(), view.upgrade);
    EXPECT_EQ(play->playButtonText->text, view.playText);
    EXPECT_LT(glm::distance(highlight->screenPosition(), at(view.highlightOn)), 0.5f);
    EXPECT_EQ(play->upgradeText->color, view.tabColor);
  };
  // The map is created after the panels and never handed to them, so PLAY has to find it by
  // itself. It starts hidden and is shown only for the second half of the test.
  auto* map = GameObject::Create("map")->AddComponent<MapPanel>();
  map->gameObject()->SetActive(false);
  expectView(playView);

  Tap(upgradeTab);
  Frames(15);  // the highlight's move and the colours take 0.2 s
  expectView(upgradeView);
  for (const auto& [gun, group] : main->upgradeGroups)
    EXPECT_FALSE(group.blackOut->activeSelf()) << ToString(gun) << " is open to buy";

  map->gameObject()->SetActive(true);
  Tap(play);
  Frames(15);
  expectView(playView);
  EXPECT_TRUE(map->gameObject()->activeSelf()) << "the first press only leaves the upgrade view";
  // No extra wait is needed here: the highlight already rests on PLAY, and this press only has the
  // map to close.
  Tap(play);
  expectView(playView);
  EXPECT_FALSE(map->gameObject()->activeSelf());
}

TEST_F(UpgradePanelsTest, TheTabsAndTheHandShowWithTheStartScreenAndLeaveTheCentreFree) {
  GameObject* strip = tabs->transform()->parent()->gameObject();
  const Vector2 centre(Screen::width() / 2.f, Screen::height() / 2.f);
  EXPECT_FALSE(strip->GetComponent<RectTransform>()->ContainsScreenPoint(centre));
  EXPECT_GE(tabs->GetComponent<RectTransform>()->screenRect().size().y, 170.f);
  // Enough for the first damage purchase at 100, so there is something for the hand to point at.
  MoneyManager::SetMoney(500);
  start->OnMissionSpawned(GunType::Missile);
  ASSERT_TRUE(tutorial->hand->activeSelf());
  start->gameObject()->SetActive(false);  // the launch hides the start panel
  EXPECT_FALSE(strip->activeSelf());
  EXPECT_FALSE(tutorial->hand->activeSelf()) << "the hand goes with the panel it points into";
  start->gameObject()->SetActive(true);
  EXPECT_TRUE(strip->activeSelf());
}

// Buying in the upgrade view changes the start panel's buttons too.
TEST_F(UpgradePanelsTest, PurchasesInTheUpgradeViewShowOnTheStartPanel) {
  MoneyManager::SetMoney(1000);
  start->StartUpgradePanelUpdate(GunType::Missile);
  // Switches the view by a direct call, as the tabs' own taps are covered by another test.
  tabs->PlayYellowToUpgrade();
  Tap(main->upgradeGroups[GunType::Missile].upgradeButtons.at(Kind::damage).get());
  // The first damage purchase takes 100 from 1000.
  EXPECT_EQ(MoneyManager::money(), 900);
  tabs->PlayYellowToCenter();
  // The start panel isn't refreshed by the test after the purchase, so the new level and price
  // must have reached it on their own.
  const UpgradeButton* damage = start->group.upgradeButtons.at(Kind::damage).get();
  EXPECT_EQ(damage->upgradedLevel, 1);
  EXPECT_EQ(damage->priceTM->text, "150");
  Tap(damage);
  // The counter is shared by both views: one purchase came from each. The second cost 150, which
  // brings 900 down to 750.
  EXPECT_EQ(Prefs::GetInt("GunMissilelevel0upgradedamage"), 2);
  EXPECT_EQ(MoneyManager::money(), 750);
}

TEST_F(UpgradePanelsTest, TheHintHandPointsAtTheButtonCoveringNoneOfItsWordsAndGoesOnPurchase) {
  MoneyManager::SetMoney(500);
  Prefs::SetInt("GunMissilelevel0upgradedamage", 1);  // damage is ahead: explosion is picked
  start->OnMissionSpawned(GunType::Missile);
  GameObject* hand = tutorial->hand.get();
  ASSERT_TRUE(hand->activeSelf());
  const UpgradeButton* explosion = start->group.upgradeButtons.at(Kind::EXPLOSION).get();
  // The hand is largest here, which makes it the hardest case for the overlap check. No frame runs
  // before the measurements, so its animation can't change the scale in between.
  hand->transform()->SetLocalScale(Vector3(1.15f));  // the top of its breath
  const Rect handRect = hand->GetComponent<RectTransform>()->screenRect();
  const Rect buttonRect = explosion->GetComponent<RectTransform>()->screenRect();
  EXPECT_TRUE(buttonRect.Contains(hand->GetComponent<RectTransform>()->screenPosition()))
      << "the fingertip is on the button";
  for (const Text* words : explosion->gameObject()->GetComponentsInChildren<Text>()) {
    const Rect r = words->GetComponent<RectTransform>()->screenRect();
    // Two rectangles are apart when one ends at or before the other's start on either axis. A hand
    // spanning x 100 to 140 is clear of words starting at x 140, because touching edges don't
    // count as covering.
    const bool apart = handRect.max.x <= r.min.x || r.max.x <= handRect.min.x ||
                       handRect.max.y <= r.min.y || r.max.y <= handRect.min.y;
    EXPECT_TRUE(apart) << "the hand covers \"" << words->text << "\"";
  }
  // Where the hand lies on the button, a touch still reaches the button.
  EXPECT_EQ(
      UiInput::ButtonAt(hand->GetComponent<RectTransform>()->screenPosition() + Vector2(0.f, -2.f)),
      explosion->upgradeButton.get())
      << "touches go through the hand";

  Tap(explosion);
  EXPECT_FALSE(hand->activeSelf());
  // The explosion purchase costs 125 of the 500.
  EXPECT_EQ(MoneyManager::money(), 375);
}

}  // namespace
}  // namespace salvo
