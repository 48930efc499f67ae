#pragma once
// One purchase button of an upgrade group: shows the price, the value and the purchases
// made (dots) of one upgrade kind at one gun level, and buys it when the money covers the
// price. Purchases are stored under GetCurrentLevelKey.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GunType.h"
#include "game/ui/Upgrade.h"

namespace salvo {

// Which panel a button belongs to (its purchase refreshes that panel's group).
enum class UpgradeButtonType : std::int32_t { StartUpgradePanel = 0, MainUpgradePanel = 1 };

class UpgradeButton : public Component {
 public:
  Ref<Image> upgradeBgImage;
  // This button's share of the power bar once all its purchases are made; a group's
  // shares add up to 1.
  float percentage = 1.f / 3.f;
  UpgradeButtonType buttonType = UpgradeButtonType::StartUpgradePanel;
  GunType gunType = GunType::Missile;
  Upgrade::upgradeTypes _type = Upgrade::upgradeTypes::damage;
  Ref<Text> priceTM, infoTM, nameTM;
  // Cover shown while a purchase is blocked.
  Ref<GameObject> blackOut;
  Ref<Button> upgradeButton;
  Ref<Image> upgradeButtonMiniImage, upgradeImage;
  Sprite dotActiveSprite, dotDisactiveSprite;
  // One dot per possible purchase; dotsImages are the images under dotsParent, in order.
  Ref<Transform> dotsParent;
  std::vector<Ref<Image>> dotsImages;
  // Kinds offered at the shown level, and purchases made of this one.
  int upgradeCount = 0;
  int upgradedLevel = 0;
  Ref<Transform> upgradeClickScaler;
  float upgradeClickScalerStartScale = 0.9f;
  int GunLevel = 0;
  int price = 0;

  // Listens to upgradeButton's click.
  void Start() override;
  void OnDestroy() override;

  // Fills the button for (gun, level, kind) from the tables and the stored purchases and
  // returns its part of the power bar: percentage × purchases / MaxUpgrade. Returns 0 and
  // blocks the button when the tables lack the entry (reported once per fill).
  float GetUpgradeData(GunType gun, int level, Upgrade::upgradeTypes kind);
  // "Gun<GunType>level<level>upgrade<kind>", e.g. "GunMachineGunlevel0upgradeFIRERATE".
  static std::string GetCurrentLevelKey(GunType gun, int level, Upgrade::upgradeTypes kind);
  // Buys one purchase when the last fill offered one and the money covers the price, then
  // refreshes the button's group (which fills it again) and pulses the button.
  void UpgradeItem();
  void DotsUpdate();
  void DOUpgradeClickAnimation();

 private:
  // No purchase to sell: not filled yet, no table entry, at the maximum, or just bought
  // and not filled again.
  bool noPurchaseLeft_ = true;
};

}  // namespace salvo
