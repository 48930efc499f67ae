#include "game/ui/MainUpgradePanel.h"

#include "engine/core/GameObject.h"
#include "game/core/LevelManager.h"
#include "game/ui/StartUpgradePanel.h"
#include "game/ui/UpgradeManager.h"

namespace salvo {

void MainUpgradePanel::GetCurrentUpgrades() {
  // Without a level manager (a scene with no tracks) only groups needing nothing unlock.
  const int levelId = LevelManager::Find() != nullptr ? LevelManager::GetLevelID() : 0;
  for (auto& [gun, group] : upgradeGroups) {
    const bool unlocked = levelId >= group.preReqMission;
    if (group.blackOut)
      group.blackOut->SetActive(!unlocked);
    if (unlocked)
      group.GetUpgrade(gun);
  }
}

void MainUpgradePanel::OnDisable() {
  // Not when the scene goes away, nor before the upgrade tables are in.
  if (gameObject()->isDestroyed() || UpgradeManager::Find() == nullptr)
    return;
  StartUpgradePanel* start = StartUpgradePanel::Find();
  if (start != nullptr && start->gameObject()->activeInHierarchy())
    start->group.GetUpgrade(start->shownGun);
}

}  // namespace salvo
