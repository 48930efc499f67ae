#pragma once
// The upgrade group of one gun inside a panel: its purchase buttons, power bar and text,
// and the gun's styling. Refreshing it fills every button for the gun's stored level and
// steps the gun up once the level's top power is reached.
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GunType.h"
#include "game/ui/Upgrade.h"
#include "game/ui/UpgradeButton.h"

namespace salvo {

class UpgradeGroup {
 public:
  Ref<Image> powerBar;  // filled image; optional
  Sprite normalSprite, increaseSprite;
  Ref<Text> powerText;                           // optional
  Ref<Image> ribbonLeftImage, ribbonRightImage;  // optional
  Ref<Image> gunTypeImage;
  Ref<Text> gunUpgradeText;
  // Lock cover of the main panel's group; optional.
  Ref<GameObject> blackOut;
  // Level counter needed to unlock the group in the main panel.
  int preReqMission = 0;
  std::map<Upgrade::upgradeTypes, Ref<UpgradeButton>> upgradeButtons;

  // Fills the buttons for the gun's stored level, moves the power bar to their summed
  // share, writes "POWER: <n>" and steps the gun's level up when n reaches the level's
  // powerMax; then styles the group for the gun.
  void GetUpgrade(GunType gun);
  void GunTypeSpecializedUi(GunType gun);
  // The power shown for a progress (0..1, clamped) between powerMin and powerMax, rounded
  // to the nearest integer with halves to the even neighbour.
  static int Power(float progress, float powerMin, float powerMax);
};

}  // namespace salvo
