#pragma once
// Gun upgrades. For now the table of which weapon line each mission kind uses, the current
// gun level and its run-only raise by upgrade gates; purchases come with the upgrades
// themselves.
#include <array>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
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
  // Weapon line of the loaded mission; set by the mission loader.
  GunType CurrentGunType = GunType::Missile;
  // Raised with the new CurrentGunLevel.
  Event<int> OnCurrentGunLevelChanged;
  // Number of gun levels of each weapon line (Missile, Torpido, MachineGun); the upgrade
  // tables will supply them.
  std::array<int, 3> gunLevelCounts{3, 3, 3};

  void Awake() override { instance = Ref<UpgradeManager>(this); }

  // Air, Toxic, Camp, Atmospheric -> Missile; Underwater, CampUnderwater, UnderwaterUp ->
  // Torpido; Boat -> MachineGun. Throws NotImplementedError for a value outside MissionType.
  static GunType MissionToGunTypeMap(MissionType type);

  // Raises the current level for this run only (upgrade gates), at most to the number of
  // levels of the current gun; nothing is stored.
  void IncreaseGunLevelForCurrentLevel(int amount);
  int GunLevelCount(GunType gun) const;
};

}  // namespace salvo
