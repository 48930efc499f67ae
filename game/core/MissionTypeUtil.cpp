/*
 * Sorts mission kinds into the groups other code branches on. The air and underwater switches list
 * their members and answer false by default, so a newly added kind belongs to no group until it is
 * listed here.
 */
#include "game/core/MissionTypeUtil.h"

namespace salvo {

// Built from the two group checks, so a kind added to either of them becomes a runner mission
// without a change here.
bool MissionTypeUtil::IsRunnerMission(MissionType type) {
  return IsAirRunnerMission(type) || IsUnderwaterRunnerMission(type);
}

bool MissionTypeUtil::IsAirRunnerMission(MissionType type) {
  switch (type) {
    case MissionType::Air:
    case MissionType::Toxic:
    case MissionType::Camp:
    case MissionType::Atmospheric:
      return true;
    default:
      return false;
  }
}

bool MissionTypeUtil::IsUnderwaterRunnerMission(MissionType type) {
  switch (type) {
    case MissionType::Underwater:
    case MissionType::CampUnderwater:
    case MissionType::UnderwaterUp:
      return true;
    default:
      return false;
  }
}

bool MissionTypeUtil::ShouldUseUnderwaterParticle(MissionType type) {
  return type == MissionType::Underwater || type == MissionType::CampUnderwater;
}

bool MissionTypeUtil::IsCampMission(MissionType type) {
  return type == MissionType::Camp || type == MissionType::CampUnderwater;
}

bool MissionTypeUtil::IsFPSMission(MissionType type) {
  return type == MissionType::Boat;
}

}  // namespace salvo
