/*
 * Gives each mission kind its name as text. Every enumerator returns from its own case, so only a
 * value cast from outside the enumeration reaches the throw, whose message carries the number,
 * such as "MissionType 8 has no name".
 */
#include "game/core/MissionType.h"

#include "game/core/NotImplementedError.h"

namespace salvo {

std::string ToString(MissionType type) {
  switch (type) {
    case MissionType::Air:
      return "Air";
    case MissionType::Underwater:
      return "Underwater";
    case MissionType::Boat:
      return "Boat";
    case MissionType::Toxic:
      return "Toxic";
    case MissionType::Camp:
      return "Camp";
    case MissionType::CampUnderwater:
      return "CampUnderwater";
    case MissionType::UnderwaterUp:
      return "UnderwaterUp";
    case MissionType::Atmospheric:
      return "Atmospheric";
  }
  throw NotImplementedError("MissionType " + std::to_string(static_cast<std::int32_t>(type)) +
                            " has no name");
}

}  // namespace salvo
