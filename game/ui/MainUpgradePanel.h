#pragma once
// The upgrade view of the start screen: one group per gun, each locked until the player's level
// counter reaches the group's preReqMission. Refreshes its groups whenever it is shown, and
// the start panel's group when it is hidden.
#include <map>

#include "game/core/GunType.h"
#include "game/core/SceneDependentSingleton.h"
#include "game/ui/UpgradeGroup.h"

namespace salvo {

class MainUpgradePanel : public SceneDependentSingleton<MainUpgradePanel> {
 public:
  std::map<GunType, UpgradeGroup> upgradeGroups;

  void OnEnable() override { GetCurrentUpgrades(); }
  // Purchases made here change the start panel's group too: it is filled again.
  void OnDisable() override;
  // Unlocks and refreshes the groups the level counter has reached; covers the others.
  void GetCurrentUpgrades();
};

}  // namespace salvo
