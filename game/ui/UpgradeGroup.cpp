#include "game/ui/UpgradeGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/ui/UpgradeManager.h"

namespace salvo {

namespace {
// Seconds of the bar's move, and the pause before a full bar empties for the next level.
constexpr float kBarSeconds = 0.25f;
constexpr float kEmptyDelaySeconds = 0.2f;
// Summed shares this close to 1 are a full bar (a third three times is not exactly 1).
constexpr float kFullTolerance = 1e-4f;

Tween FillTo(const Ref<Image>& bar, float fill, float seconds) {
  Image* image = bar.get();
  return DOFillAmount(
             image, [image] { return image->fillAmount(); },
             [image](float v) { image->SetFillAmount(v); }, fill, seconds)
      .SetEase(Ease::kLinear);
}

// Moves the bar to `progress`; a full bar empties again unless the level is the last.
void AnimateBar(const Ref<Image>& bar, float progress, bool lastLevel, Sprite normal,
                Sprite increase) {
  if (progress <= 0.f)
    return;
  Tweens::Kill(bar.get());
  const bool full = progress >= 1.f - kFullTolerance;
  Tween move = FillTo(bar, full ? 1.f : progress, kBarSeconds).OnStart([bar, increase] {
    if (bar)
      bar->sprite = increase;
  });
  if (!full || lastLevel) {
    move.OnComplete([bar, normal] {
      if (bar)
        bar->sprite = normal;
    });
    return;
  }
  move.OnComplete([bar, normal] {
    if (bar)
      FillTo(bar, 0.f, 0.f).SetDelay(kEmptyDelaySeconds).OnComplete([bar, normal] {
        if (bar)
          bar->sprite = normal;
      });
  });
}
}  // namespace

int UpgradeGroup::Power(float progress, float powerMin, float powerMax) {
  const float p = powerMin + std::clamp(progress, 0.f, 1.f) * (powerMax - powerMin);
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return static_cast<int>(std::nearbyint(p));
}

void UpgradeGroup::GetUpgrade(GunType gun) {
  UpgradeManager* manager = UpgradeManager::Find();
  const GunLevelList* levels = manager != nullptr ? manager->LevelsOf(gun) : nullptr;
  const int levelCount = levels != nullptr ? static_cast<int>(levels->gunLevelList.size()) : 0;
  // A stored level edited past the table reads as the last level.
  const int level = std::clamp(UpgradeManager::StoredGunLevel(gun), 0, std::max(levelCount - 1, 0));

  float progress = 0.f;
  for (auto& [kind, button] : upgradeButtons)
    if (button)
      progress += button->GetUpgradeData(gun, level, kind);
  if (powerBar)
    AnimateBar(powerBar, progress, level + 1 == levelCount, normalSprite, increaseSprite);

  if (level < levelCount) {
    const GunLevel& gunLevel = levels->gunLevelList[static_cast<std::size_t>(level)];
    const int power = Power(progress, gunLevel.powerMin, gunLevel.powerMax);
    if (powerText)
      powerText->text = "POWER: " + std::to_string(power);
    if (power == Power(1.f, gunLevel.powerMin, gunLevel.powerMax))
      manager->IncreaseGunLevel(gun);
  }
  GunTypeSpecializedUi(gun);
}

void UpgradeGroup::GunTypeSpecializedUi(GunType gun) {
  const UpgradeManager* manager = UpgradeManager::Find();
  if (manager == nullptr)
    return;
  const auto found = manager->guntypeSprites.find(gun);
  if (found == manager->guntypeSprites.end())
    return;
  const GunTypeSprites& style = found->second;
  for (const Ref<Image>& ribbon : {ribbonLeftImage, ribbonRightImage})
    if (ribbon)
      ribbon->sprite = style.ribbonSprite;
  for (const auto& [kind, button] : upgradeButtons)
    if (button && button->upgradeBgImage)
      button->upgradeBgImage->sprite = style.bg;
  if (gunTypeImage)
    gunTypeImage->sprite = style.gunTypeSprite;
  if (gunUpgradeText)
    gunUpgradeText->text = style.GunTypeText;
}

}  // namespace salvo
