#include "game/ui/UpgradeManager.h"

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

}  // namespace salvo
