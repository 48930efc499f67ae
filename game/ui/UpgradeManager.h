#pragma once
// Gun upgrades. For now only the table of which weapon line each mission kind uses; the
// upgrade levels, purchases and their callbacks come with the upgrades themselves.
#include "engine/core/Component.h"
#include "game/core/GunType.h"
#include "game/core/MissionType.h"

namespace salvo {

class UpgradeManager : public Component {
 public:
  // Air, Toxic, Camp, Atmospheric -> Missile; Underwater, CampUnderwater, UnderwaterUp ->
  // Torpido; Boat -> MachineGun. Throws NotImplementedError for a value outside MissionType.
  static GunType MissionToGunTypeMap(MissionType type);
};

}  // namespace salvo
