#pragma once
// The kinds of mission. Three groups recur throughout the game: the air group (Air, Toxic,
// Camp, Atmospheric), the underwater group (Underwater, CampUnderwater, UnderwaterUp) and
// Boat, the first-person mode. MissionTypeUtil answers the group questions.
#include <cstdint>
#include <string>

namespace salvo {

enum class MissionType : std::int32_t {
  Air = 0,
  Underwater = 1,
  Boat = 2,
  Toxic = 3,
  Camp = 4,
  CampUnderwater = 5,
  UnderwaterUp = 6,
  Atmospheric = 7,
};

// The kind's name ("Air", "UnderwaterUp", ...). Throws NotImplementedError for a value
// outside the enumeration.
std::string ToString(MissionType type);

}  // namespace salvo
