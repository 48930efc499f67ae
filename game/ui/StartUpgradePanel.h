#pragma once
// The upgrade panel shown before a run. For now only what the mission loader calls when a
// mission is created; its upgrade group, rank images and buttons come with the upgrades.
#include "game/core/GunType.h"
#include "game/core/SceneDependentSingleton.h"

namespace salvo {

class StartUpgradePanel : public SceneDependentSingleton<StartUpgradePanel> {
 public:
  // Set the first time the machine-gun layout was applied (the buttons change kinds).
  bool machineGunUpgraded = false;
  // The weapon line whose upgrades the panel shows.
  GunType shownGun = GunType::Missile;

  // The loaded mission's weapon line.
  void OnMissionSpawned(GunType gun);
  void StartUpgradePanelUpdate(GunType gun);
};

}  // namespace salvo
