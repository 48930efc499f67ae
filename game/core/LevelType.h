#pragma once
// The kind of track asset a mission runs on; each kind has its own track list and its
// own stored track counter.
#include <cstdint>
#include <string>

namespace salvo {

enum class LevelType : std::int32_t {
  Missile = 0,
  Torpido = 1,
  MachineGun = 2,
  TorpidoUp = 3,
  Atmospheric = 4,
};

// The kind's name ("Missile", "TorpidoUp", ...), which prefixes its stored-preference keys
// ("MissilelevelIndex"). Throws NotImplementedError for a value outside the enumeration.
std::string ToString(LevelType type);

}  // namespace salvo
