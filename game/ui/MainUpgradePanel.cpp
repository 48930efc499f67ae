#include "game/ui/MainUpgradePanel.h"

#include "game/core/LevelManager.h"

namespace salvo {

void MainUpgradePanel::GetCurrentUpgrades() {
  const int levelId = LevelManager::GetLevelID();
  for (auto& [gun, group] : upgradeGroups) {
    const bool unlocked = levelId >= group.preReqMission;
    if (group.blackOut)
      group.blackOut->SetActive(!unlocked);
    if (unlocked)
      group.GetUpgrade(gun);
  }
}

}  // namespace salvo
