/*
 * Names the weapon lines through a switch without a default, so a value matching no case falls
 * through to the throw.
 */
#include "game/core/GunType.h"

#include "game/core/NotImplementedError.h"

namespace salvo {

std::string ToString(GunType type) {
  switch (type) {
    case GunType::Missile:
      return "Missile";
    case GunType::Torpido:
      return "Torpido";
    case GunType::MachineGun:
      return "MachineGun";
  }
  throw NotImplementedError("GunType " + std::to_string(static_cast<std::int32_t>(type)) +
                            " has no name");
}

}  // namespace salvo
