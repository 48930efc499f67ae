/*
 * Turns a track kind into its text name; the switch has no default, so a value cast from outside
 * the enumeration falls past it to the throw.
 */
#include "game/core/LevelType.h"

#include "game/core/NotImplementedError.h"

namespace salvo {

std::string ToString(LevelType type) {
  switch (type) {
    case LevelType::Missile:
      return "Missile";
    case LevelType::Torpido:
      return "Torpido";
    case LevelType::MachineGun:
      return "MachineGun";
    case LevelType::TorpidoUp:
      return "TorpidoUp";
    case LevelType::Atmospheric:
      return "Atmospheric";
  }
  throw NotImplementedError("LevelType " + std::to_string(static_cast<std::int32_t>(type)) +
                            " has no name");
}

}  // namespace salvo
