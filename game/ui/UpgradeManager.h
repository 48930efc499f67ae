#pragma once
// Gun upgrades: the upgrade tables of every weapon line, the stored gun levels, the gun
// level the current run uses and its run-only raise by upgrade gates, and the permanent
// step to the next level once a level's purchases are complete.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/core/GunType.h"
#include "game/core/ManagerAccess.h"
#include "game/core/MissionType.h"
#include "game/ui/Upgrade.h"

namespace salvo {

// Per-gun styling of an upgrade group.
struct GunTypeSprites {
  Sprite bg;  // button background
  Sprite ribbonSprite;
  Sprite gunTypeSprite;
  std::string GunTypeText;  // the group's title
};

class UpgradeManager : public Component, public ManagerAccess<UpgradeManager> {
 public:
  static inline ClassWide<Ref<UpgradeManager>> instance;
  // Null when the scene has none; Get() (ManagerAccess) asserts instead.
  static UpgradeManager* Find() { return instance->get(); }

  // Level of the loaded mission's weapon line, as the run uses it (upgrade gates may raise
  // it for one run); set by the mission loader from the stored level.
  int CurrentGunLevel = 0;
  // Weapon line of the loaded mission; set by the mission loader.
  GunType CurrentGunType = GunType::Missile;
  // Raised with the new CurrentGunLevel.
  Event<int> OnCurrentGunLevelChanged;

  // Every weapon line's levels with their offers (content).
  std::map<GunType, GunLevelList> gunUpgrades;
  // Level counts of the lines without a table (scenes that sell no upgrades).
  std::array<int, 3> gunLevelCounts{3, 3, 3};
  // Small button image when a purchase is blocked, and when it is possible.
  Sprite upgradeGreySprite;
  Sprite upgradeButtonDefault;
  std::map<Upgrade::upgradeTypes, Sprite> upgradeSprites;  // icon per kind
  std::map<GunType, GunTypeSprites> guntypeSprites;

  // Sets the instance and reads the stored level of CurrentGunType.
  void Awake() override;

  // Air, Toxic, Camp, Atmospheric -> Missile; Underwater, CampUnderwater, UnderwaterUp ->
  // Torpido; Boat -> MachineGun. Throws NotImplementedError for a value outside MissionType.
  static GunType MissionToGunTypeMap(MissionType type);

  // The stored level of a gun: key "<GunType>Level" ("MissileLevel"), default 0; a value
  // out of range reads as its nearest bound (the top one once the scene's manager exists).
  static std::string GunLevelKey(GunType gun);
  static int StoredGunLevel(GunType gun);

  // Steps the gun's stored level up by one, unless it is at its last level: refreshes the
  // panels, names the upgrade on the banner, updates CurrentGunLevel when it is the current
  // mission's gun, and hides the interface for 0.5 s. Throws NotImplementedError for a value
  // outside GunType.
  void IncreaseGunLevel(GunType gun);
  // Raises the current level for this run only (upgrade gates), at most to the number of
  // levels of the current gun; nothing is stored.
  void IncreaseGunLevelForCurrentLevel(int amount);
  // The gun's levels: its table's length, else gunLevelCounts.
  int GunLevelCount(GunType gun) const;
  // The gun's table, or null when it has none.
  const GunLevelList* LevelsOf(GunType gun) const;
  GunLevelList* LevelsOf(GunType gun);

  // Hide the start guide and the start-upgrade panel around a gun level step, and show
  // again those that were shown.
  void UIHide();
  void UIShow();

 private:
  std::vector<Ref<GameObject>> hiddenByUpgrade_;
};

}  // namespace salvo
