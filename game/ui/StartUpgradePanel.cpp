#include "game/ui/StartUpgradePanel.h"

#include <algorithm>

#include "game/core/Extension.h"
#include "game/core/MissionManager.h"
#include "game/ui/EndGameTutorialPanel.h"
#include "game/ui/MapPanel.h"
#include "game/ui/UpgradeManager.h"

namespace salvo {

namespace {
// The machine-gun partner of a missile and torpedo kind.
constexpr int kMachineGunKindOffset = 3;
}  // namespace

void StartUpgradePanel::Awake() {
  SceneDependentSingleton::Awake();
  if (instance->get() != this)
    return;
  // The map opening at scene start covers the start screen: the panel waits until it closes.
  if (*MissionManager::shouldOpenMapPanel && MissionManager::GetMissionID() != 0)
    if (MapPanel* map = MapPanel::Find()) {
      HideForMapPanel();
      map->OnMapPanelClosed.AddListener(this, &StartUpgradePanel::OnMapPanelClosed);
    }
}

void StartUpgradePanel::OnEnable() {
  OnStartUpgradePanelOpened.Invoke();
}

void StartUpgradePanel::OnDisable() {
  if (awakeDisable) {
    awakeDisable = false;
    return;
  }
  OnStartUpgradePanelClosed.Invoke();
}

void StartUpgradePanel::OnMissionSpawned(GunType gun) {
  StartUpgradePanelUpdate(gun);
  // The buttons are filled: the hint hand can pick one.
  if (EndGameTutorialPanel* tutorial = EndGameTutorialPanel::Find())
    tutorial->Initialize();
}

void StartUpgradePanel::StartUpgradePanelUpdate(GunType gun) {
  if (gun == GunType::MachineGun && !machineGunUpgraded) {
    std::vector<Upgrade::upgradeTypes> kinds;
    for (const auto& [kind, button] : group.upgradeButtons)
      kinds.push_back(kind);
    // Highest first, so no kind lands on one that has yet to move.
    std::sort(kinds.rbegin(), kinds.rend());
    for (Upgrade::upgradeTypes kind : kinds)
      Extension::UpdateKey(
          group.upgradeButtons, kind,
          static_cast<Upgrade::upgradeTypes>(static_cast<int>(kind) + kMachineGunKindOffset));
    machineGunUpgraded = true;
  }
  shownGun = gun;
  group.GetUpgrade(gun);
  RefreshRanks();
}

void StartUpgradePanel::RefreshRanks() {
  const UpgradeManager* manager = UpgradeManager::Find();
  if (manager == nullptr)
    return;
  const auto found = rankSprites.find(manager->CurrentGunType);
  if (found == rankSprites.end() || found->second.ranks.empty())
    return;
  const std::vector<Sprite>& ranks = found->second.ranks;
  const int last = static_cast<int>(ranks.size()) - 1;
  // A run raised past the last level by upgrade gates shows the last badge.
  const int i = std::clamp(manager->CurrentGunLevel, 0, last);
  if (currentRankImage)
    currentRankImage->sprite = ranks[static_cast<std::size_t>(i)];
  if (nextRankImage)
    nextRankImage->sprite = ranks[static_cast<std::size_t>(std::min(i + 1, last))];
}

void StartUpgradePanel::HideForMapPanel() {
  if (!gameObject()->activeSelf())
    return;
  // Hidden before it was ever enabled (at creation) it is told nothing; otherwise its
  // disable must not announce a close.
  awakeDisable = isActiveAndEnabled();
  gameObject()->SetActive(false);
}

void StartUpgradePanel::OnMapPanelClosed() {
  gameObject()->SetActive(true);
}

}  // namespace salvo
