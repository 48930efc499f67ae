/*
 * Drives StartUpgradePanel directly through its two outside signals: the mission that has spawned,
 * and the map panel that covers it at the start. The events follow the panel's active state,
 * except for the one hide made on the map's behalf.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/ui/StartUpgradePanel.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

using StartUpgradePanelTest = testing::EngineFixture;

TEST_F(StartUpgradePanelTest, ShowsTheSpawnedMissionsGunAndSwitchesToTheMachineGunLayoutOnce) {
  auto* panel = GameObject::Create("panel")->AddComponent<StartUpgradePanel>();
  panel->OnMissionSpawned(GunType::Torpido);
  EXPECT_EQ(panel->shownGun, GunType::Torpido);
  EXPECT_FALSE(panel->machineGunUpgraded);
  panel->OnMissionSpawned(GunType::MachineGun);
  EXPECT_EQ(panel->shownGun, GunType::MachineGun);
  EXPECT_TRUE(panel->machineGunUpgraded);
  // Going back to another gun changes shownGun only. The flag set by the machine gun remains true.
  panel->OnMissionSpawned(GunType::Missile);
  EXPECT_EQ(panel->shownGun, GunType::Missile);
  EXPECT_TRUE(panel->machineGunUpgraded) << "the machine-gun layout stays once applied";
}

TEST_F(StartUpgradePanelTest, ShowingAndHidingRaiseOpenedAndClosedExceptForTheMapAtStart) {
  auto* panel = GameObject::Create("panel")->AddComponent<StartUpgradePanel>();
  int opened = 0, closed = 0;
  panel->OnStartUpgradePanelOpened.AddListener([&opened] { ++opened; });
  panel->OnStartUpgradePanelClosed.AddListener([&closed] { ++closed; });
  panel->HideForMapPanel();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(closed, 0) << "hidden for the map, not closed by the player";
  // The flag is already false again when HideForMapPanel returns, so the plain SetActive(false)
  // below counts as a real close.
  EXPECT_FALSE(panel->awakeDisable);
  panel->OnMapPanelClosed();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(opened, 1);
  panel->gameObject()->SetActive(false);
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace salvo
