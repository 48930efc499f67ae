/*
 * Shows one kind of upgrade at one gun level and sells it. GetUpgradeData fills the button from
 * the upgrade tables and the stored count, and leaves the gun, level, kind, price and count in
 * fields. UpgradeItem works on those fields: it takes the money, stores the new count and asks the
 * owning panel's group to fill again, so the display is rebuilt from what was stored. The count in
 * the preferences is the lasting one; upgradedLevel is a copy of it.
 */
#include "game/ui/UpgradeButton.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/core/Extension.h"
#include "game/core/MoneyManager.h"
#include "game/services/HapticEngine.h"
#include "game/ui/EndGameTutorialPanel.h"
#include "game/ui/MainUpgradePanel.h"
#include "game/ui/StartUpgradePanel.h"
#include "game/ui/UpgradeAnimator.h"
#include "game/ui/UpgradeManager.h"

namespace salvo {

namespace {
// Milliseconds between two click haptics, and seconds of each half of the click pulse.
constexpr int kClickHapticMilliseconds = 100;
constexpr float kPulseSeconds = 0.1f;

}  // namespace

void UpgradeButton::Start() {
  if (upgradeButton)
    upgradeButton->onClick.AddListener(this, &UpgradeButton::UpgradeItem);
}

// Undoes the listening begun in Start, so the button does not call a component that has been
// destroyed.
void UpgradeButton::OnDestroy() {
  if (upgradeButton)
    upgradeButton->onClick.RemoveListener(this, &UpgradeButton::UpgradeItem);
}

// For level 2 and FIRERATE the key ends in "level2upgradeFIRERATE". The kind's letter case is
// kept, which is what separates damage from DAMAGE. Changing any piece of the key would lose touch
// with counts already stored.
std::string UpgradeButton::GetCurrentLevelKey(GunType gun, int level, Upgrade::upgradeTypes kind) {
  return "Gun" + ToString(gun) + "level" + std::to_string(level) + "upgrade" + ToString(kind);
}

float UpgradeButton::GetUpgradeData(GunType gun, int level, Upgrade::upgradeTypes kind) {
  gunType = gun;
  GunLevel = level;
  _type = kind;
  if (nameTM)
    nameTM->text = UpgradeDisplayName(kind);

  UpgradeManager* manager = UpgradeManager::Find();
  GunLevelList* levels = manager != nullptr ? manager->LevelsOf(gun) : nullptr;
  const int levelCount = levels != nullptr ? static_cast<int>(levels->gunLevelList.size()) : 0;
  LogDebug("Gun Level: " + std::to_string(level) +
           ", gunlevelListCount: " + std::to_string(levelCount));
  // Stays null for a level out of range or a kind not offered at it. A missing manager gives a
  // levelCount of 0 and ends the same way, so the code after the check below can use manager
  // without testing it.
  Upgrade* upgrade = nullptr;
  if (level >= 0 && level < levelCount) {
    auto& offer = levels->gunLevelList[static_cast<std::size_t>(level)].upgrades;
    upgradeCount = static_cast<int>(offer.size());
    const auto found = offer.find(kind);
    upgrade = found != offer.end() ? &found->second : nullptr;
  }
  // The count can equal MaxUpgrade and is used as an index, so with MaxUpgrade 3 both tables need
  // at least 4 entries. A MaxUpgrade of 0 is refused as well, because the return value divides by
  // it.
  if (upgrade == nullptr || upgrade->MaxUpgrade <= 0 ||
      static_cast<int>(upgrade->upgradePrices.size()) <= upgrade->MaxUpgrade ||
      static_cast<int>(upgrade->upgradeValues.size()) <= upgrade->MaxUpgrade) {
    LogError("upgrades: " + ToString(gun) + " level " + std::to_string(level) + ": " +
             ToString(kind) + ": no upgrade with MaxUpgrade + 1 prices and values");
    // Closes UpgradeItem too, which does not look at the button's interactable state.
    noPurchaseLeft_ = true;
    if (upgradeButton)
      upgradeButton->interactable = false;
    return 0.f;
  }

  // A stored count edited outside 0..MaxUpgrade reads as its nearest bound.
  const int stored = Prefs::GetInt(GetCurrentLevelKey(gun, level, kind), 0);
  const int n = std::clamp(stored, 0, upgrade->MaxUpgrade);
  upgradedLevel = n;
  price = upgrade->upgradePrices[n];
  upgrade->currentLevel = n;
  upgrade->currentPrice = price;
  // The cast drops the fraction, so a table value of 12.8 is shown as "Lvl 12".
  upgrade->currentValue = static_cast<int>(upgrade->upgradeValues[n]);
  const bool atMax = n == upgrade->MaxUpgrade;
  noPurchaseLeft_ = atMax;
  if (priceTM)
    priceTM->text = atMax ? "MAX!" : std::to_string(price);
  if (infoTM)
    infoTM->text = "Lvl " + std::to_string(upgrade->currentValue);

  // Having exactly the price is enough to buy. This is decided at fill time, so a later change of
  // money shows only after the next fill.
  const bool blocked = atMax || MoneyManager::money() < price;
  // At the maximum the button is locked but not covered.
  Extension::SetActive(blackOut, blocked && !atMax);
  if (upgradeButton)
    upgradeButton->interactable = !blocked;
  if (upgradeButtonMiniImage)
    upgradeButtonMiniImage->sprite =
        blocked ? manager->upgradeGreySprite : manager->upgradeButtonDefault;
  if (upgradeImage) {
    const auto icon = manager->upgradeSprites.find(kind);
    if (icon != manager->upgradeSprites.end())
      upgradeImage->sprite = icon->second;
  }
  DotsUpdate();
  // The share of percentage earned so far: with 1 of 4 purchases made, a quarter of it. Both
  // counts are cast to float so that no integer division cuts the share to 0.
  return percentage * static_cast<float>(n) / static_cast<float>(upgrade->MaxUpgrade);
}

void UpgradeButton::DotsUpdate() {
  if (!dotsParent)
    return;
  // With upgradeCount 3 and upgradedLevel 1, the first three children show and the first has the
  // active sprite. dotsImages may be shorter than the list of children; a child without an image
  // is still shown or hidden.
  for (int i = 0; i < dotsParent->childCount(); ++i) {
    dotsParent->GetChild(i)->gameObject()->SetActive(i < upgradeCount);
    if (i < static_cast<int>(dotsImages.size()) && dotsImages[i])
      dotsImages[i]->sprite = i < upgradedLevel ? dotActiveSprite : dotDisactiveSprite;
  }
}

void UpgradeButton::UpgradeItem() {
  // Money is read again here because it may have changed since the button was filled.
  if (noPurchaseLeft_ || MoneyManager::money() < price)
    return;
  ++upgradedLevel;
  // Price and count are stale until the group fills the button again.
  noPurchaseLeft_ = true;
  MoneyManager::Decrement(price);
  const std::string itemKey = GetCurrentLevelKey(gunType, GunLevel, _type);
  // Must come before the group is filled below: GetUpgradeData reads the count from the
  // preferences and would otherwise show the old count and price.
  Prefs::SetInt(itemKey, upgradedLevel);

  if (buttonType == UpgradeButtonType::StartUpgradePanel) {
    if (UpgradeAnimator* animator = UpgradeAnimator::Find()) {
      // The name, reference point and template have to be in place before OnUpgrade starts the
      // banner that uses them.
      animator->upgradeName = UpgradeDisplayName(_type);
      animator->UpgradeAnimPosRef();
      animator->OnUpgrade(0.f);
    }
    if (StartUpgradePanel* panel = StartUpgradePanel::Find())
      panel->group.GetUpgrade(gunType);
  } else if (MainUpgradePanel* panel = MainUpgradePanel::Find()) {
    // Looked up with find, so a gun without a group is skipped and no empty group is added to the
    // map.
    const auto group = panel->upgradeGroups.find(gunType);
    if (group != panel->upgradeGroups.end())
      group->second.GetUpgrade(gunType);
  }
  // The purchase, its price and a gun level it completed reach the disk together.
  MoneyManager::SaveWithMoney({itemKey, UpgradeManager::GunLevelKey(gunType)});

  DOUpgradeClickAnimation();
  HapticEngine::HapticRequest(HapticTypes::MediumImpact, kClickHapticMilliseconds);
  if (EndGameTutorialPanel* tutorial = EndGameTutorialPanel::Find())
    Extension::SetActive(tutorial->hand, false);
}

void UpgradeButton::DOUpgradeClickAnimation() {
  if (!upgradeClickScaler)
    return;
  Transform* scaler = upgradeClickScaler.get();
  const float start = upgradeClickScalerStartScale;
  // Killing the running pulse and going back to the start scale keeps quick clicks from growing
  // the button further each time.
  Tweens::Kill(scaler);
  scaler->SetLocalScale(Vector3(start));
  Ref<Transform> target = upgradeClickScaler;
  // Grows by one eighteenth and shrinks back: a start scale of 18 would reach 19, then return to
  // 18, in 0.2 seconds altogether. The second half begins only when the first completes, so it
  // tests the Ref in case the scaler has gone by then.
  DOScale(scaler, start * 19.f / 18.f, kPulseSeconds).OnComplete([target, start] {
    if (target)
      DOScale(target.get(), start, kPulseSeconds);
  });
}

}  // namespace salvo
