#include "game/ui/StartUpgradePanel.h"

namespace salvo {

void StartUpgradePanel::OnMissionSpawned(GunType gun) {
  StartUpgradePanelUpdate(gun);
  // The end-game tutorial's Initialize follows once the tutorial reads the balance.
}

void StartUpgradePanel::StartUpgradePanelUpdate(GunType gun) {
  if (gun == GunType::MachineGun && !machineGunUpgraded) {
    // The group's buttons move to the machine-gun kinds here once the group exists.
    machineGunUpgraded = true;
  }
  shownGun = gun;
  // group.GetUpgrade(gun) and RefreshRanks() come with the upgrade group and rank images.
}

}  // namespace salvo
