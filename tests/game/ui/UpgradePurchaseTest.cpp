/*
 * Buys gun upgrades through the buttons of the start panel and the main panel and follows each
 * purchase into the money, the stored preferences, the button's look, the power bar and the gun's
 * level. The fixture installs a small price table in the upgrade manager and builds panels whose
 * buttons have all their elements. A panel update first fills a button with its price and value;
 * UpgradeItem then takes the money, stores the purchase and has the panel refreshed. Once the
 * purchases of a level are complete, the gun steps up and the buttons start over at the next
 * level's prices.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LevelManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/NotImplementedError.h"
#include "game/ui/GameSettings.h"
#include "game/ui/MainUpgradePanel.h"
#include "game/ui/StartUpgradePanel.h"
#include "game/ui/UpgradeAnimator.h"
#include "game/ui/UpgradeManager.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

using Kind = Upgrade::upgradeTypes;
// The lower-case damage and the upper-case DAMAGE are different kinds with different stored keys,
// though both are shown as DAMAGE. The missile and torpedo tables use the first, the machine gun
// the second.
constexpr Kind kRunKinds[] = {Kind::damage, Kind::EXPLOSION, Kind::ACCURACY};
constexpr Kind kMachineGunKinds[] = {Kind::DAMAGE, Kind::FIRERATE, Kind::DURATION};
// Levels count from 0, so the last one is kLevels - 1 = 2.
constexpr int kLevels = 3;
// Frames past the power bar's tweens (0.25 s, then 0.2 s before a full bar empties).
constexpr int kBarFrames = 40;

// Three gun levels of three kinds, three purchases each. Level L's prices are
// 100 (L + 1) × 1, 2, 3, 4; its values 10 (L + 1) + 0, 5, 10, 15; power 10-20.
GunLevelList Table(const Kind (&kinds)[3]) {
  // The index into both lists is the number of purchases already made. At level 0, two purchases
  // give the price 100 × 1 × 3 = 300 and the value 10 + 10 + 0.7 = 20.7.
  GunLevelList list;
  for (int level = 0; level < kLevels; ++level) {
    GunLevel gunLevel;
    // The range is the same at each level, so after a step up the shown power falls back to 10.
    gunLevel.powerMin = 10.f;
    gunLevel.powerMax = 20.f;
    for (Kind kind : kinds) {
      Upgrade upgrade;
      upgrade.MaxUpgrade = 3;
      // One entry more than MaxUpgrade: after the third purchase index 3 is still needed for the
      // value, while the price gives way to MAX!.
      for (int n = 0; n <= 3; ++n) {
        upgrade.upgradePrices.push_back(100 * (level + 1) * (n + 1));
        // The extra 0.7 shows how values become text: 20.7 must be cut to 20, where rounding would
        // give 21.
        upgrade.upgradeValues.push_back(static_cast<float>(10 * (level + 1) + 5 * n) + 0.7f);
      }
      gunLevel.upgrades[kind] = upgrade;
    }
    list.gunLevelList.push_back(gunLevel);
  }
  return list;
}

// Fixture with one upgrade manager and one start panel whose group begins with the missile's
// kinds. The first panel update is left to the tests, so they can store purchases and set the
// money beforehand.
class UpgradePurchaseTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Tweens::Install();
    // Money is a preference as well, so it is set after the wipe and not before it.
    Prefs::DeleteAll();
    MoneyManager::SetMoney(0);
    // Purchases send haptics, which read the settings' vibration switch.
    GameObject::Create("settings")->AddComponent<GameSettings>();
    manager = GameObject::Create("upgrades")->AddComponent<UpgradeManager>();
    manager->gunUpgrades[GunType::Missile] = Table(kRunKinds);
    manager->gunUpgrades[GunType::Torpido] = Table(kRunKinds);
    manager->gunUpgrades[GunType::MachineGun] = Table(kMachineGunKinds);
    // Sprites are told apart by uvMin alone: 0 for an untouched sprite, 0.5 for the grey one and
    // 0.25 for an active dot.
    manager->upgradeGreySprite.uvMin = Vector2(0.5f);
    // Keeps the levels in the order they were raised, so a test can check that a step was
    // announced once or not at all.
    manager->OnCurrentGunLevelChanged.AddListener([this](int level) { raised.push_back(level); });
    start = GameObject::Create("start")->AddComponent<StartUpgradePanel>();
    BuildGroup(start->group, start->transform(), kRunKinds, UpgradeButtonType::StartUpgradePanel);
  }

  // A button with every element the panels give it.
  static UpgradeButton* MakeButton(Transform* parent, UpgradeButtonType type) {
    // The button, its click scaler and the parent of its elements are all this one object. It is
    // returned unfilled, with no price yet.
    GameObject* object = RectTransform::Create("button", parent)->gameObject();
    auto* button = object->AddComponent<UpgradeButton>();
    button->buttonType = type;
    button->upgradeButton = object->AddComponent<Button>();
    button->upgradeClickScaler = object->transform();
    auto text = [object](const char* name) {
      return Ref<Text>(GameObject::Create(name, object->transform())->AddComponent<Text>());
    };
    button->priceTM = text("price");
    button->infoTM = text("info");
    button->nameTM = text("name");
    button->blackOut = GameObject::Create("blackOut", object->transform());
    button->upgradeButtonMiniImage =
        GameObject::Create("mini", object->transform())->AddComponent<Image>();
    button->dotActiveSprite.uvMin = Vector2(0.25f);
    GameObject* dots = GameObject::Create("dots", object->transform());
    button->dotsParent = dots->transform();
    // One dot more than the table's three purchases, so the tests can check that a surplus dot is
    // hidden.
    for (int i = 0; i < 4; ++i)
      button->dotsImages.emplace_back(
          GameObject::Create("dot", dots->transform())->AddComponent<Image>());
    return button;
  }

  // Fills a group in place with a bar, a power text, a lock and one button for each kind. The type
  // given here decides which panel a button's purchase refreshes.
  static void BuildGroup(UpgradeGroup& group, Transform* parent, const Kind (&kinds)[3],
                         UpgradeButtonType type) {
    group.powerBar = GameObject::Create("bar", parent)->AddComponent<Image>();
    // Starts empty, so that a later fill can only come from the code under test.
    group.powerBar->SetFillAmount(0.f);
    group.powerText = GameObject::Create("power", parent)->AddComponent<Text>();
    group.blackOut = GameObject::Create("lock", parent);
    for (Kind kind : kinds)
      group.upgradeButtons[kind] = Ref<UpgradeButton>(MakeButton(parent, type));
  }

  // Throws if the group has no button for the kind. Machine gun kinds are therefore found only
  // after StartUpgradePanelUpdate has moved the buttons over to them.
  UpgradeButton* ButtonOf(Kind kind) { return start->group.upgradeButtons.at(kind).get(); }
  // Buys `count` times with the button of `kind`, the money always enough.
  void Buy(Kind kind, int count) {
    // The money is topped up on each pass because a purchase spends it. The button must have been
    // filled by a panel update first, or UpgradeItem sells nothing.
    for (int i = 0; i < count; ++i) {
      MoneyManager::SetMoney(100000);
      ButtonOf(kind)->UpgradeItem();
    }
  }

  UpgradeManager* manager = nullptr;
  StartUpgradePanel* start = nullptr;
  std::vector<int> raised;
};

TEST_F(UpgradePurchaseTest, ButtonsShowPriceValueNameAndDotsOfTheStoredPurchases) {
  // Written before the panel update, which is when the button reads its purchases.
  Prefs::SetInt("GunMissilelevel0upgradeACCURACY", 2);
  MoneyManager::SetMoney(1000);
  start->StartUpgradePanelUpdate(GunType::Missile);
  const UpgradeButton* accuracy = ButtonOf(Kind::ACCURACY);
  EXPECT_EQ(accuracy->nameTM->text, "ACCURACY");
  EXPECT_EQ(accuracy->priceTM->text, "300");
  EXPECT_EQ(accuracy->infoTM->text, "Lvl 20") << "value 20.7 shown as an integer";
  EXPECT_EQ(accuracy->upgradedLevel, 2);
  EXPECT_EQ(accuracy->upgradeCount, 3);
  // Three dots are visible because the kind allows three purchases; the first two of them carry
  // the active sprite for the two that are made.
  const std::vector<bool> dotShown{true, true, true, false};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(accuracy->dotsParent->GetChild(i)->gameObject()->activeSelf(), dotShown[i]) << i;
    EXPECT_EQ(accuracy->dotsImages[i]->sprite.uvMin.x, i < 2 ? 0.25f : 0.f) << i;
  }
  EXPECT_EQ(ButtonOf(Kind::damage)->priceTM->text, "100");
  EXPECT_EQ(ButtonOf(Kind::damage)->infoTM->text, "Lvl 10");
  EXPECT_EQ(start->group.powerText->text, "POWER: 12") << "2 of 9 purchases: 12.2";
}

TEST_F(UpgradePurchaseTest, APurchaseNeedsMoneyCoveringThePriceAndAPurchaseLeft) {
  // One attempt to buy damage for the missile, with the state before it, the look of the button
  // and the state after it.
  struct Case {
    const char* name;
    int money;
    int stored;  // purchases made before
    // The cover stands for missing money only. With all purchases made the button is blocked but
    // not covered, and the price reads MAX!.
    bool interactable, covered;
    std::string priceShown;
    int moneyAfter, storedAfter;
  };
  const Case cases[] = {
      {.name = "one short of the price",
       .money = 99,
       .stored = 0,
       .interactable = false,
       .covered = true,
       .priceShown = "100",
       .moneyAfter = 99,
       .storedAfter = 0},
      {.name = "exactly the price",
       .money = 100,
       .stored = 0,
       .interactable = true,
       .covered = false,
       .priceShown = "100",
       .moneyAfter = 0,
       .storedAfter = 1},
      {.name = "more than the price",
       .money = 250,
       .stored = 1,
       .interactable = true,
       .covered = false,
       .priceShown = "200",
       .moneyAfter = 50,
       .storedAfter = 2},
      {.name = "all purchases made",
       .money = 100000,
       .stored = 3,
       .interactable = false,
       .covered = false,
       .priceShown = "MAX!",
       .moneyAfter = 100000,
       .storedAfter = 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from wiped preferences and new panels, so one case's purchase or money
    // cannot carry into the next.
    TearDown();
    SetUp();
    Prefs::SetInt("GunMissilelevel0upgradedamage", c.stored);
    MoneyManager::SetMoney(c.money);
    start->StartUpgradePanelUpdate(GunType::Missile);
    UpgradeButton* damage = ButtonOf(Kind::damage);
    EXPECT_EQ(damage->upgradeButton->interactable, c.interactable);
    EXPECT_EQ(damage->blackOut->activeSelf(), c.covered);
    EXPECT_EQ(damage->upgradeButtonMiniImage->sprite.uvMin.x, c.interactable ? 0.f : 0.5f)
        << "grey when blocked";
    EXPECT_EQ(damage->priceTM->text, c.priceShown);
    // Called directly, past the button's interactable flag, so the purchase itself has to refuse
    // when money or purchases are lacking. In the third case one purchase is stored, so the price
    // is 200 and 250 - 200 leaves 50.
    damage->UpgradeItem();
    EXPECT_EQ(MoneyManager::money(), c.moneyAfter);
    EXPECT_EQ(Prefs::GetInt("GunMissilelevel0upgradedamage"), c.storedAfter);
  }
}

TEST_F(UpgradePurchaseTest, APurchaseAndItsPriceReachTheDiskAtOnceWithNothingElse) {
  test::TempDir dir;
  Storage::Open(dir.path());
  // The 5 is on disk and the 6 set below is not. If the purchase committed all preferences instead
  // of its own key and the money, the reopened storage would read 6.
  Prefs::SetInt("mission", 5);
  ASSERT_TRUE(Storage::Commit());
  Prefs::SetInt("mission", 6);  // progress not committed yet
  MoneyManager::SetMoney(250);
  start->StartUpgradePanelUpdate(GunType::Missile);
  ButtonOf(Kind::damage)->UpgradeItem();
  Storage::Close();  // killed now: a kill writes nothing, Close nothing uncommitted
  Storage::Open(dir.path());
  EXPECT_EQ(Prefs::GetInt("GunMissilelevel0upgradedamage"), 1);
  EXPECT_EQ(Prefs::GetInt("money"), 150);
  EXPECT_EQ(Prefs::GetInt("mission"), 5);
  Storage::Close();
}

TEST_F(UpgradePurchaseTest, AButtonSellsNothingBeforeItIsFilledOrAgainBeforeItsRefresh) {
  MoneyManager::SetMoney(1000);
  UpgradeButton* damage = ButtonOf(Kind::damage);
  // With this type the purchase finds no panel to refresh the button, which leaves it exactly as
  // the calls below set it up.
  damage->buttonType = UpgradeButtonType::MainUpgradePanel;  // a panel the scene lacks
  damage->UpgradeItem();
  EXPECT_FALSE(Prefs::HasKey("GunMissilelevel0upgradedamage")) << "no price known yet";
  EXPECT_EQ(MoneyManager::money(), 1000);
  // Fills the button by hand with the first price, 100.
  damage->GetUpgradeData(GunType::Missile, 0, Kind::damage);
  damage->UpgradeItem();
  // The second call must do nothing. The button still holds the price of the purchase just made,
  // and no refresh has given it the next one, so only 1000 - 100 = 900 is spent.
  damage->UpgradeItem();
  EXPECT_EQ(Prefs::GetInt("GunMissilelevel0upgradedamage"), 1);
  EXPECT_EQ(MoneyManager::money(), 900);
}

TEST_F(UpgradePurchaseTest, PurchasesFillTheBarAndTheLastStepsTheGunUp) {
  start->StartUpgradePanelUpdate(GunType::Missile);
  // Four of the nine purchases: the bar goes to 4/9 and the power to 10 + 10 × 4/9 = 14.4, shown
  // as 14.
  Buy(Kind::damage, 2);
  Buy(Kind::EXPLOSION, 1);
  Buy(Kind::ACCURACY, 1);
  // The fill is tweened, so it has its final value only after these frames.
  Frames(kBarFrames);
  EXPECT_NEAR(start->group.powerBar->fillAmount(), 4.f / 9.f, 1e-4f);
  EXPECT_EQ(start->group.powerText->text, "POWER: 14");
  EXPECT_EQ(UpgradeManager::StoredGunLevel(GunType::Missile), 0);

  // Brings damage and EXPLOSION to three each and ACCURACY to two, eight of nine in all. The gun
  // must not step up until the ninth purchase below.
  Buy(Kind::damage, 1);
  Buy(Kind::EXPLOSION, 2);
  Buy(Kind::ACCURACY, 1);
  EXPECT_EQ(UpgradeManager::StoredGunLevel(GunType::Missile), 0) << "one purchase left";
  Buy(Kind::ACCURACY, 1);
  EXPECT_EQ(UpgradeManager::StoredGunLevel(GunType::Missile), 1);
  EXPECT_EQ(manager->CurrentGunLevel, 1);
  // The event carries the new level and is raised once for the step.
  EXPECT_EQ(raised, std::vector<int>{1});
  // The next level starts with no purchases, under keys of its own.
  EXPECT_EQ(ButtonOf(Kind::damage)->GunLevel, 1);
  // Level 1 with no purchases: 100 × 2 × 1 = 200.
  EXPECT_EQ(ButtonOf(Kind::damage)->priceTM->text, "200");
  EXPECT_EQ(start->group.powerText->text, "POWER: 10");
  // The old level's purchases stay stored under their own key; the step does not clear them.
  EXPECT_EQ(Prefs::GetInt("GunMissilelevel0upgradeACCURACY"), 3);
  EXPECT_FALSE(Prefs::HasKey("GunMissilelevel1upgradeACCURACY"));
  // The interface hides while the step is shown, the bar empties for the new level.
  EXPECT_FALSE(start->gameObject()->activeSelf());
  // Long enough for the step to finish, after which the panel is back and the bar shows none of
  // the new level's purchases.
  Frames(kBarFrames);
  EXPECT_TRUE(start->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(start->group.powerBar->fillAmount(), 0.f);
}

TEST_F(UpgradePurchaseTest, AStoredLevelOutOfRangeReadsAsItsNearestBound) {
  // A hand-edited level would otherwise give damage past the top level and no gun model.
  const std::pair<int, int> cases[] = {{7, kLevels - 1}, {-4, 0}, {1, 1}};
  // With three levels, 7 is read as 2 and -4 as 0, while 1 is in range and passes unchanged.
  for (const auto& [stored, read] : cases) {
    SCOPED_TRACE(stored);
    Prefs::SetInt("MissileLevel", stored);
    EXPECT_EQ(UpgradeManager::StoredGunLevel(GunType::Missile), read);
  }
}

TEST_F(UpgradePurchaseTest, AtTheLastLevelTheBarStaysFullAndTheLevelStays) {
  Prefs::SetInt("MissileLevel", kLevels - 1);
  // Set by hand as well as in the preferences, since the manager was created in SetUp, before this
  // level was stored.
  manager->CurrentGunLevel = kLevels - 1;
  start->StartUpgradePanelUpdate(GunType::Missile);
  // All nine purchases of the last level, which at a lower level would step the gun up and empty
  // the bar.
  for (Kind kind : kRunKinds)
    Buy(kind, 3);
  Frames(kBarFrames);
  EXPECT_EQ(UpgradeManager::StoredGunLevel(GunType::Missile), kLevels - 1);
  EXPECT_TRUE(raised.empty());
  EXPECT_FLOAT_EQ(start->group.powerBar->fillAmount(), 1.f);
  EXPECT_EQ(start->group.powerText->text, "POWER: 20");
  for (Kind kind : kRunKinds) {
    EXPECT_EQ(ButtonOf(kind)->priceTM->text, "MAX!");
    EXPECT_FALSE(ButtonOf(kind)->upgradeButton->interactable);
  }
}

TEST_F(UpgradePurchaseTest, TheMachineGunPanelSellsDamageFireRateAndDuration) {
  manager->CurrentGunType = GunType::MachineGun;
  // The group was built with the missile's kinds, so this first update has to give its three
  // buttons the machine gun's kinds.
  start->StartUpgradePanelUpdate(GunType::MachineGun);
  std::vector<Kind> kinds;
  for (const auto& [kind, button] : start->group.upgradeButtons)
    kinds.push_back(kind);
  // Compares the order too, so the group must list its buttons as damage, fire rate, duration.
  EXPECT_EQ(kinds, std::vector<Kind>(std::begin(kMachineGunKinds), std::end(kMachineGunKinds)));
  EXPECT_EQ(ButtonOf(Kind::FIRERATE)->nameTM->text, "FIRERATE");
  Buy(Kind::FIRERATE, 1);
  EXPECT_EQ(Prefs::GetInt("GunMachineGunlevel0upgradeFIRERATE"), 1);
  // A second update finds the kinds already changed. It must neither add nor drop a button, and
  // must still read the purchase stored above.
  start->StartUpgradePanelUpdate(GunType::MachineGun);
  EXPECT_EQ(start->group.upgradeButtons.size(), 3u) << "the kinds move only once";
  EXPECT_EQ(ButtonOf(Kind::FIRERATE)->upgradedLevel, 1);
}

TEST_F(UpgradePurchaseTest, RanksShowTheCurrentAndNextBadgeAndTheLastTwiceAtTheEnd) {
  start->currentRankImage = GameObject::Create("current")->AddComponent<Image>();
  start->nextRankImage = GameObject::Create("next")->AddComponent<Image>();
  for (int i = 0; i < kLevels; ++i) {
    Sprite badge;
    // Marks the badges 0.1, 0.2 and 0.3, so an image's uvMin tells which rank it shows.
    badge.uvMin = Vector2(0.1f * static_cast<float>(i + 1));
    start->rankSprites[GunType::Torpido].ranks.push_back(badge);
  }
  manager->CurrentGunType = GunType::Torpido;
  struct Case {
    int level;
    float current, next;
  };
  // Level 3: a run raised past the last level by upgrade gates.
  const Case cases[] = {{.level = 0, .current = 0.1f, .next = 0.2f},
                        {.level = 1, .current = 0.2f, .next = 0.3f},
                        {.level = 2, .current = 0.3f, .next = 0.3f},
                        {.level = 3, .current = 0.3f, .next = 0.3f}};
  // The current badge is the one at the level and the next is one further, both held at the last
  // badge. Level 1 shows 0.2 and 0.3; level 3 would point past the list and shows 0.3 twice.
  for (const Case& c : cases) {
    manager->CurrentGunLevel = c.level;
    start->RefreshRanks();
    EXPECT_FLOAT_EQ(start->currentRankImage->sprite.uvMin.x, c.current) << c.level;
    EXPECT_FLOAT_EQ(start->nextRankImage->sprite.uvMin.x, c.next) << c.level;
  }
}

TEST_F(UpgradePurchaseTest, TheMainPanelUnlocksGroupsFromTheirMissionAndBuysForItsGroup) {
  GameObject* levelsObject = GameObject::Create("levels");
  // Stays inactive throughout, and the instance is assigned by hand below, so the test does not
  // depend on the manager's own start-up.
  levelsObject->SetActive(false);
  auto* levels = levelsObject->AddComponent<LevelManager>();
  levels->stringLevelIdKey = "Missile";
  LevelManager::instance = Ref<LevelManager>(levels);
  LevelManager::SetLevelID(1);

  GameObject* panelObject = GameObject::Create("main");
  panelObject->SetActive(false);
  auto* panel = panelObject->AddComponent<MainUpgradePanel>();
  // Checked against level ID 1: groups that need 0 or 1 are open, as reaching the number is
  // enough, and the one that needs 3 stays locked.
  const int preReq[] = {0, 1, 3};
  const GunType guns[] = {GunType::Missile, GunType::Torpido, GunType::MachineGun};
  // The groups are complete before the panel is activated, because activation is what unlocks and
  // fills them.
  for (int i = 0; i < 3; ++i) {
    UpgradeGroup& group = panel->upgradeGroups[guns[i]];
    group.preReqMission = preReq[i];
    BuildGroup(group, panelObject->transform(),
               guns[i] == GunType::MachineGun ? kMachineGunKinds : kRunKinds,
               UpgradeButtonType::MainUpgradePanel);
  }
  MoneyManager::SetMoney(150);
  panelObject->SetActive(true);
  EXPECT_FALSE(panel->upgradeGroups[GunType::Missile].blackOut->activeSelf());
  EXPECT_FALSE(panel->upgradeGroups[GunType::Torpido].blackOut->activeSelf());
  EXPECT_TRUE(panel->upgradeGroups[GunType::MachineGun].blackOut->activeSelf());
  EXPECT_EQ(panel->upgradeGroups[GunType::MachineGun].powerText->text, "") << "not filled";

  UpgradeGroup& torpedo = panel->upgradeGroups[GunType::Torpido];
  // Costs 100 of the 150. One purchase of nine gives 10 + 10/9 = 11.1 power, shown as 11, and the
  // 50 left must also block the group's other buttons.
  torpedo.upgradeButtons.at(Kind::EXPLOSION)->UpgradeItem();
  EXPECT_EQ(Prefs::GetInt("GunTorpidolevel0upgradeEXPLOSION"), 1);
  EXPECT_EQ(MoneyManager::money(), 50);
  EXPECT_EQ(torpedo.powerText->text, "POWER: 11") << "its own group refreshed";
  EXPECT_FALSE(torpedo.upgradeButtons.at(Kind::damage)->upgradeButton->interactable)
      << "50 left does not cover 100";
}

TEST_F(UpgradePurchaseTest, AGunLevelStepNamesItselfOnTheBannerAndStopsAtTheLastLevel) {
  auto* animator = GameObject::Create("animator")->AddComponent<UpgradeAnimator>();
  GameObject* banner = GameObject::Create("banner");
  // Begins with another text, so the check below proves that the step wrote the banner.
  banner->AddComponent<Text>()->text = "DAMAGE";
  animator->animElements.emplace_back(banner);
  manager->IncreaseGunLevel(GunType::Torpido);
  EXPECT_EQ(banner->GetComponent<Text>()->text, "TORPEDOE UPGRADE");
  EXPECT_EQ(UpgradeManager::StoredGunLevel(GunType::Torpido), 1);
  EXPECT_TRUE(raised.empty()) << "not the current mission's gun";
  // The first of these two calls reaches the last level, 2; the second has nowhere to go and must
  // leave it there.
  manager->IncreaseGunLevel(GunType::Torpido);
  manager->IncreaseGunLevel(GunType::Torpido);
  EXPECT_EQ(UpgradeManager::StoredGunLevel(GunType::Torpido), kLevels - 1);
  // The value 3 names no gun, and such a gun must raise an error instead of being given some
  // default.
  EXPECT_THROW(manager->IncreaseGunLevel(static_cast<GunType>(3)), NotImplementedError);
}

}  // namespace
}  // namespace salvo
