#pragma once
// Gun upgrades. For now the table of which weapon line each mission kind uses and the
// current gun level; purchases and their callbacks come with the upgrades themselves.
#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/GunType.h"
#include "game/core/MissionType.h"

namespace salvo {

class UpgradeManager : public Component {
 public:
  static inline ClassWide<Ref<UpgradeManager>> instance;

  // Level of the loaded mission's weapon line; set by the mission loader from the stored
  // "<GunType>Level".
  int CurrentGunLevel = 0;

  void Awake() override { instance = Ref<UpgradeManager>(this); }

  // Air, Toxic, Camp, Atmospheric -> Missile; Underwater, CampUnderwater, UnderwaterUp ->
  // Torpido; Boat -> MachineGun. Throws NotImplementedError for a value outside MissionType.
  static GunType MissionToGunTypeMap(MissionType type);
};

}  // namespace salvo
