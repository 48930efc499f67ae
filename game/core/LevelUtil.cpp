/*
 * Maps the eight mission kinds onto five track kinds, so Air, Toxic and Camp draw on one track
 * list and one counter. Without a default case, an out-of-range value drops past the switch and
 * throws instead of getting some track.
 */
#include "game/core/LevelUtil.h"

#include <string>

#include "game/core/NotImplementedError.h"

namespace salvo {

LevelType LevelUtil::MissionTypeToLevelType(MissionType type) {
  switch (type) {
    case MissionType::Air:
    case MissionType::Toxic:
    case MissionType::Camp:
      return LevelType::Missile;
    case MissionType::Underwater:
    case MissionType::CampUnderwater:
      return LevelType::Torpido;
    case MissionType::Boat:
      return LevelType::MachineGun;
    case MissionType::UnderwaterUp:
      return LevelType::TorpidoUp;
    case MissionType::Atmospheric:
      return LevelType::Atmospheric;
  }
  throw NotImplementedError("MissionTypeToLevelType: MissionType " +
                            std::to_string(static_cast<std::int32_t>(type)));
}

}  // namespace salvo
