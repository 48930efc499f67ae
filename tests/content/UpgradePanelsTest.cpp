#include "content/UpgradePanels.h"

#include <gtest/gtest.h>

#include "content/MissilePrefabs.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/core/MoneyManager.h"
#include "game/ui/GameSettings.h"
#include "game/ui/MainUpgradePanel.h"
#include "game/ui/StartUpgradePanel.h"
#include "game/ui/UpgradeManager.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace salvo {
namespace {

constexpr double kFrame = FrameLoop::kHeadlessFrameSeconds;
using Kind = Upgrade::upgradeTypes;

class UpgradePanelsTest : public testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Tweens::Install();
    Prefs::DeleteAll();
    GameObject::Create("settings")->AddComponent<GameSettings>();
    manager = GameObject::Create("upgrades")->AddComponent<UpgradeManager>();
    const UpgradePanels::Panels panels = UpgradePanels::Build(canvas->transform());
    start = panels.start;
    main = panels.main;
  }

  // Taps the middle of an element through the touch input.
  void Tap(const Component* element) {
    const Vector2 p = element->GetComponent<RectTransform>()->screenRect().center();
    Input::Play(TouchScript().Down(kFrame, p).Up(3 * kFrame, p));
    Frames(5);
  }

  UpgradeManager* manager = nullptr;
  StartUpgradePanel* start = nullptr;
  MainUpgradePanel* main = nullptr;
};

TEST_F(UpgradePanelsTest, TheTablesHoldEveryPriceAndValueAndRiseInPrice) {
  for (GunType gun : {GunType::Missile, GunType::Torpido, GunType::MachineGun}) {
    SCOPED_TRACE(ToString(gun));
    ASSERT_EQ(manager->GunLevelCount(gun), MissilePrefabs::kGunLevels) << "one model per level";
    for (const GunLevel& level : manager->LevelsOf(gun)->gunLevelList) {
      EXPECT_LT(level.powerMin, level.powerMax);
      EXPECT_EQ(level.upgrades.size(), 3u);
      for (const auto& [kind, upgrade] : level.upgrades) {
        EXPECT_EQ(gun == GunType::MachineGun, static_cast<int>(kind) >= 3) << ToString(kind);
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
  const Case cases[] = {{"short of the price", 99, 99, 0}, {"enough", 160, 60, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    MoneyManager::SetMoney(c.money);
    start->StartUpgradePanelUpdate(GunType::Missile);
    const UpgradeButton* damage = start->group.upgradeButtons.at(Kind::damage).get();
    ASSERT_EQ(damage->priceTM->text, "100");
    Tap(damage);
    EXPECT_EQ(MoneyManager::money(), c.moneyAfter);
    EXPECT_EQ(Prefs::GetInt("GunMissilelevel0upgradedamage"), c.purchases);
  }
}

TEST_F(UpgradePanelsTest, TheStartPanelLeavesTheScreenCentreToTheLaunchTap) {
  const Vector2 centre(Screen::width() / 2.f, Screen::height() / 2.f);
  const auto* group =
      start->transform()->Find("group")->gameObject()->GetComponent<RectTransform>();
  EXPECT_FALSE(group->ContainsScreenPoint(centre));
  EXPECT_LT(group->screenRect().max.y, centre.y) << "in the lower half";
}

TEST_F(UpgradePanelsTest, TheMainPanelOpensHiddenLocksLaterGunsAndCloses) {
  MainUpgradePanel* panel = main;
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  panel->gameObject()->SetActive(true);
  EXPECT_FALSE(panel->upgradeGroups[GunType::Missile].blackOut->activeSelf());
  EXPECT_TRUE(panel->upgradeGroups[GunType::MachineGun].blackOut->activeSelf());
  Tap(panel->transform()->Find("close")->gameObject()->GetComponent<Button>());
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

}  // namespace
}  // namespace salvo
