#pragma once
// The track kind each mission kind runs on.
#include "game/core/LevelType.h"
#include "game/core/MissionType.h"

namespace salvo {

class LevelUtil {
 public:
  // Air, Toxic, Camp -> Missile; Underwater, CampUnderwater -> Torpido; Boat -> MachineGun;
  // UnderwaterUp -> TorpidoUp; Atmospheric -> Atmospheric. Throws NotImplementedError for a
  // value outside MissionType.
  static LevelType MissionTypeToLevelType(MissionType type);
};

}  // namespace salvo
