#include "game/ui/MainUpgradePanel.h"

#include "game/core/LevelManager.h"

namespace salvo {

void MainUpgradePanel::GetCurrentUpgrades() {
  // Without a level manager (a scene with no tracks) only groups needing nothing unlock.
  const int levelId = LevelManager::instance->get() != nullptr ? LevelManager::GetLevelID() : 0;
  for (auto& [gun, group] : upgradeGroups) {
    const bool unlocked = levelId >= group.preReqMission;
    if (group.blackOut)
      group.blackOut->SetActive(!unlocked);
    if (unlocked)
      group.GetUpgrade(gun);
  }
}

}  // namespace salvo
