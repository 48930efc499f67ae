#pragma once
// The upgrade panel of a mission's start screen: the upgrade group of the mission's gun
// with the current and next rank badges. Shown and hidden as an object by the flow.
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/GunType.h"
#include "game/core/SceneDependentSingleton.h"
#include "game/ui/UpgradeGroup.h"

namespace salvo {

// One badge per gun level.
struct RankSprites {
  std::vector<Sprite> ranks;
};

class StartUpgradePanel : public SceneDependentSingleton<StartUpgradePanel> {
 public:
  UpgradeGroup group;
  Ref<Image> currentRankImage, nextRankImage;
  std::map<GunType, RankSprites> rankSprites;
  // Raised when the panel is shown, and when it is hidden (not for the hiding of a start
  // that opens the map first).
  Event<> OnStartUpgradePanelOpened;
  Event<> OnStartUpgradePanelClosed;
  bool awakeDisable = false;
  // Set the first time the machine-gun layout was applied (the buttons change kinds).
  bool machineGunUpgraded = false;
  // The weapon line whose upgrades the panel shows.
  GunType shownGun = GunType::Missile;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The loaded mission's weapon line: fills the group, then lets the hint hand pick a button.
  void OnMissionSpawned(GunType gun);
  // Shows the gun's group; the first machine-gun call moves every button from its kind k
  // to k + 3 (damage, explosion, accuracy become DAMAGE, FIRERATE, DURATION).
  void StartUpgradePanelUpdate(GunType gun);
  // Badges of CurrentGunLevel and the next level (the last one again at the last level).
  void RefreshRanks();
  // Hides the panel while the map opens at scene start; OnMapPanelClosed shows it again.
  void HideForMapPanel();
  void OnMapPanelClosed();
};

}  // namespace salvo
