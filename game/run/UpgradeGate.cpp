/*
 * Keeps the gate's picture in step with the gun level and raises that level when the gate takes
 * effect. Start subscribes UpgradeGateSetup to the upgrade manager's level event and then calls it
 * once by hand, since the event only reports later changes. GateEffect goes through
 * ChangeMissileLevel to the same manager, and OnDestroy undoes the subscription.
 */
#include "game/run/UpgradeGate.h"

#include "game/services/AudioManager.h"

#include <algorithm>

#include "game/run/UpgradeGateManager.h"
#include "game/ui/UpgradeManager.h"

namespace salvo {

void UpgradeGate::Start() {
  SyncTextOutlines();
  UpgradeManager* upgrades = UpgradeManager::Find();
  if (upgrades == nullptr)
    return;
  upgrades->OnCurrentGunLevelChanged.AddListener(this, &UpgradeGate::UpgradeGateSetup);
  listening_ = true;
  UpgradeGateSetup(upgrades->CurrentGunLevel);
}

void UpgradeGate::OnDestroy() {
  // Still false when Start found no upgrade manager, so there is no listener to remove.
  if (!listening_)
    return;
  if (UpgradeManager* upgrades = UpgradeManager::Find())
    upgrades->OnCurrentGunLevelChanged.RemoveListener(this, &UpgradeGate::UpgradeGateSetup);
}

void UpgradeGate::UpgradeGateSetup(int CurrentGunLevel) {
  const UpgradeGateManager* pictures = UpgradeGateManager::Find();
  const UpgradeManager* upgrades = UpgradeManager::Find();
  if (pictures == nullptr || upgrades == nullptr || !upgradeImage)
    return;
  const std::vector<Sprite>& sprites = upgrades->CurrentGunType != GunType::Missile
                                           ? pictures->torpidoLevelBasedSprites
                                           : pictures->missileLevelBasedSprites;
  if (sprites.empty())
    return;
  const int last = static_cast<int>(sprites.size()) - 1;
  // The sum is held inside the list: with three sprites, level 1 plus an amount of 3 gives 4 and
  // shows sprite 2, while a negative sum shows sprite 0.
  const Sprite& shown =
      sprites[static_cast<std::size_t>(std::clamp(CurrentGunLevel + upgradeLevelAmount, 0, last))];
  upgradeImage->material.texture = shown.texture;
  upgradeImage->uvMin = shown.uvMin;
  upgradeImage->uvMax = shown.uvMax;
}

void UpgradeGate::GateEffect() {
  ChangeMissileLevel();
  AudioManager::PlaySound(AudioClipKeys::countUp, kSoundVolume);
}

void UpgradeGate::ChangeMissileLevel() {
  if (UpgradeManager* upgrades = UpgradeManager::Find())
    upgrades->IncreaseGunLevelForCurrentLevel(upgradeLevelAmount);
}

}  // namespace salvo
