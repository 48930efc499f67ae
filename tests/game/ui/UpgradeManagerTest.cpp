/*
 * Pins the table from mission kind to the gun whose upgrades that mission uses, and the error for
 * a kind the table does not know.
 */
#include "game/ui/UpgradeManager.h"

#include <gtest/gtest.h>

#include <utility>

#include "game/core/NotImplementedError.h"

namespace salvo {
namespace {

TEST(UpgradeManagerTest, EveryMissionKindMapsToItsWeaponLine) {
  const std::pair<MissionType, GunType> cases[] = {
      {MissionType::Air, GunType::Missile},
      {MissionType::Underwater, GunType::Torpido},
      {MissionType::Boat, GunType::MachineGun},
      {MissionType::Toxic, GunType::Missile},
      {MissionType::Camp, GunType::Missile},
      {MissionType::CampUnderwater, GunType::Torpido},
      {MissionType::UnderwaterUp, GunType::Torpido},  // its track kind is TorpidoUp
      {MissionType::Atmospheric, GunType::Missile},   // its track kind is Atmospheric
  };
  for (const auto& [mission, gun] : cases) {
    // The trace adds the mission's number to a failure, since the loop shares one expectation
    // line.
    SCOPED_TRACE(static_cast<int>(mission));
    EXPECT_EQ(UpgradeManager::MissionToGunTypeMap(mission), gun);
  }
}

TEST(UpgradeManagerTest, ValuesOutsideTheEnumerationAreNotImplemented) {
  // The cast lets numbers reach the map that no enumerator has; they must throw rather than fall
  // back to some gun.
  for (int value : {8, -1}) {
    SCOPED_TRACE(value);
    EXPECT_THROW(UpgradeManager::MissionToGunTypeMap(static_cast<MissionType>(value)),
                 NotImplementedError);
  }
}

}  // namespace
}  // namespace salvo
