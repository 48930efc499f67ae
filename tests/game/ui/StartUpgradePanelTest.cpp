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
  panel->OnMissionSpawned(GunType::Missile);
  EXPECT_EQ(panel->shownGun, GunType::Missile);
  EXPECT_TRUE(panel->machineGunUpgraded) << "the machine-gun layout stays once applied";
}

}  // namespace
}  // namespace salvo
