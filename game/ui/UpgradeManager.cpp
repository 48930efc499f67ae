#include "game/ui/UpgradeManager.h"

#include <algorithm>
#include <string>

#include "game/core/NotImplementedError.h"

namespace salvo {

GunType UpgradeManager::MissionToGunTypeMap(MissionType type) {
  switch (type) {
    case MissionType::Air:
    case MissionType::Toxic:
    case MissionType::Camp:
    case MissionType::Atmospheric:
      return GunType::Missile;
    case MissionType::Underwater:
    case MissionType::CampUnderwater:
    case MissionType::UnderwaterUp:
      return GunType::Torpido;
    case MissionType::Boat:
      return GunType::MachineGun;
  }
  throw NotImplementedError("MissionToGunTypeMap: MissionType " +
                            std::to_string(static_cast<std::int32_t>(type)));
}

void UpgradeManager::IncreaseGunLevelForCurrentLevel(int amount) {
  CurrentGunLevel = std::min(CurrentGunLevel + amount, GunLevelCount(CurrentGunType));
  OnCurrentGunLevelChanged.Invoke(CurrentGunLevel);
}

int UpgradeManager::GunLevelCount(GunType gun) const {
  return gunLevelCounts.at(static_cast<std::size_t>(gun));
}

}  // namespace salvo
