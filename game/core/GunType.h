#pragma once
// The weapon line that gun upgrades improve.
#include <cstdint>
#include <string>

namespace salvo {

enum class GunType : std::int32_t {
  Missile = 0,
  Torpido = 1,
  MachineGun = 2,
};

// The line's name ("Missile", "Torpido", "MachineGun"), which prefixes its stored-preference
// keys ("MissileLevel"). Throws NotImplementedError for a value outside the enumeration.
std::string ToString(GunType type);

}  // namespace salvo
