#pragma once
// Questions about a mission kind. Every answer is false for a value outside MissionType.
#include "game/core/MissionType.h"

namespace salvo {

class MissionTypeUtil {
 public:
  // Every kind with a missile or torpedo run: all but Boat.
  static bool IsRunnerMission(MissionType type);
  // Air, Toxic, Camp, Atmospheric.
  static bool IsAirRunnerMission(MissionType type);
  // Underwater, CampUnderwater, UnderwaterUp.
  static bool IsUnderwaterRunnerMission(MissionType type);
  // Underwater and CampUnderwater; UnderwaterUp runs towards the surface without them.
  static bool ShouldUseUnderwaterParticle(MissionType type);
  // Camp, CampUnderwater.
  static bool IsCampMission(MissionType type);
  // Boat, the first-person mode.
  static bool IsFPSMission(MissionType type);
};

}  // namespace salvo
