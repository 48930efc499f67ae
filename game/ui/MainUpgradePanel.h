#pragma once
// The upgrade panel of the menu: one group per gun, each locked until the player's level
// counter reaches the group's preReqMission. Refreshes its groups whenever it is shown.
#include <map>

#include "game/core/GunType.h"
#include "game/core/SceneDependentSingleton.h"
#include "game/ui/UpgradeGroup.h"

namespace salvo {

class MainUpgradePanel : public SceneDependentSingleton<MainUpgradePanel> {
 public:
  std::map<GunType, UpgradeGroup> upgradeGroups;

  void OnEnable() override { GetCurrentUpgrades(); }
  // Unlocks and refreshes the groups the level counter has reached; covers the others.
  void GetCurrentUpgrades();
};

}  // namespace salvo
