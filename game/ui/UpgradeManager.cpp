/*
 * Keeps a permanent level per gun in Prefs and, apart from it, the level of the current run in
 * CurrentGunLevel. UpgradeGroup::GetUpgrade calls IncreaseGunLevel when a level's top power is
 * reached; that stores the next level, refreshes the panels and, for the current mission's gun,
 * raises OnCurrentGunLevelChanged. The step ends by hiding parts of the interface and scheduling
 * their return, with hiddenByUpgrade_ carrying the objects from one half to the other.
 */
#include "game/ui/UpgradeManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/storage/Prefs.h"
#include "game/camera/CinematicMissileEnabler.h"
#include "game/camera/UnderwaterCinematic.h"
#include "game/core/MissionManager.h"
#include "game/core/NotImplementedError.h"
#include "game/services/HapticEngine.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/MainUpgradePanel.h"
#include "game/ui/StartUpgradePanel.h"
#include "game/ui/UpgradeAnimator.h"

namespace salvo {

namespace {
// Seconds the interface stays hidden while a gun level step is celebrated.
constexpr float kHideSeconds = 0.5f;

// The gun of the mission the stored counter picks, or `fallback` without missions.
GunType CurrentMissionGun(GunType fallback) {
  const MissionManager* missions = MissionManager::Find();
  if (missions == nullptr || missions->missionTypes.empty())
    return fallback;
  return UpgradeManager::MissionToGunTypeMap(missions->CurrentMissionType());
}

}  // namespace

void UpgradeManager::Awake() {
  // Must come first: StoredGunLevel finds the level count through instance and without it applies
  // only the lower bound of 0.
  instance = Ref<UpgradeManager>(this);
  CurrentGunType = CurrentMissionGun(CurrentGunType);
  CurrentGunLevel = StoredGunLevel(CurrentGunType);
}

GunType UpgradeManager::MissionToGunTypeMap(MissionType type) {
  switch (type) {
    case MissionType::Air:
    case MissionType::Toxic:
    case MissionType::Camp:
    case MissionType::Atmospheric:
      return GunType::Missile;
    case MissionType::Underwater:
    case MissionType::CampUnderwater:
    case MissionType::UnderwaterUp:
      return GunType::Torpido;
    case MissionType::Boat:
      return GunType::MachineGun;
  }
  // The switch has no default, so compiler switch warnings can point out a newly added
  // MissionType; a value cast from outside the enum ends here.
  throw NotImplementedError("MissionToGunTypeMap: MissionType " +
                            std::to_string(static_cast<std::int32_t>(type)));
}

std::string UpgradeManager::GunLevelKey(GunType gun) {
  return ToString(gun) + "Level";
}

int UpgradeManager::StoredGunLevel(GunType gun) {
  // A level edited out of range reads as its nearest bound: the last level is final.
  const int stored = std::max(Prefs::GetInt(GunLevelKey(gun), 0), 0);
  const UpgradeManager* upgrades = instance->get();
  if (upgrades == nullptr)
    return stored;
  // With three levels a stored 7 reads as 2; the inner max keeps a count of 0 from giving -1.
  return std::min(stored, std::max(upgrades->GunLevelCount(gun) - 1, 0));
}

void UpgradeManager::IncreaseGunLevel(GunType gun) {
  std::string title;
  // Runs before anything is stored, so an unknown gun throws without leaving a half-made step.
  switch (gun) {
    case GunType::MachineGun:
      title = "MINIGUN UPGRADE";
      break;
    case GunType::Torpido:
      title = "TORPEDOE UPGRADE";
      break;
    case GunType::Missile:
      title = "MISSILE UPGRADE";
      break;
    default:
      throw NotImplementedError("IncreaseGunLevel: GunType " +
                                std::to_string(static_cast<std::int32_t>(gun)));
  }
  const int level = StoredGunLevel(gun) + 1;
  // The last level is final (>=: a stored level edited past the table stays put too).
  if (level >= GunLevelCount(gun))
    return;
  // Stored before the panels refresh, because UpgradeGroup::GetUpgrade reads the level back from
  // Prefs; with the old one it would find the same full level and ask for another step.
  Prefs::SetInt(GunLevelKey(gun), level);

  const GunType current = CurrentMissionGun(CurrentGunType);
  if (MainUpgradePanel* main = MainUpgradePanel::Find())
    main->GetCurrentUpgrades();
  StartUpgradePanel* start = StartUpgradePanel::Find();
  if (gun == current && start != nullptr)
    start->StartUpgradePanelUpdate(gun);

  if (gun == GunType::Torpido) {
    if (UnderwaterCinematic* cinematic = UnderwaterCinematic::Find())
      cinematic->OnGunUpgraded();
  } else if (gun == GunType::Missile) {
    if (CinematicMissileEnabler* cinematic = CinematicMissileEnabler::Find())
      cinematic->OnGunUpgraded();
  }
  if (UpgradeAnimator* animator = UpgradeAnimator::Find())
    animator->SetLiveBannerText(title);

  CurrentGunType = current;
  if (gun == current) {
    // Replaces the run's level, including anything IncreaseGunLevelForCurrentLevel added to it.
    CurrentGunLevel = level;
    if (start != nullptr)
      start->RefreshRanks();
    OnCurrentGunLevelChanged.Invoke(level);
  }
  // The machine gun's model follows the level once the first-person gun exists.
  HapticEngine::HapticRequest(HapticTypes::Success, 0);
  UIHide();
  Invoke("UIShow", &UpgradeManager::UIShow, kHideSeconds);
}

void UpgradeManager::IncreaseGunLevelForCurrentLevel(int amount) {
  // The cap is the count, not the last index: with three levels, 2 raised by 2 gives 3. Listeners
  // are called even when the cap leaves the level unchanged.
  CurrentGunLevel = std::min(CurrentGunLevel + amount, GunLevelCount(CurrentGunType));
  OnCurrentGunLevelChanged.Invoke(CurrentGunLevel);
}

int UpgradeManager::GunLevelCount(GunType gun) const {
  if (const GunLevelList* levels = LevelsOf(gun))
    return static_cast<int>(levels->gunLevelList.size());
  // Reached for an empty table too, since LevelsOf returns null for it; at() throws
  // std::out_of_range for a gun outside the array.
  return gunLevelCounts.at(static_cast<std::size_t>(gun));
}

const GunLevelList* UpgradeManager::LevelsOf(GunType gun) const {
  const auto found = gunUpgrades.find(gun);
  if (found == gunUpgrades.end() || found->second.gunLevelList.empty())
    return nullptr;
  return &found->second;
}

GunLevelList* UpgradeManager::LevelsOf(GunType gun) {
  // as_const selects the const overload, without which this would call itself forever; the cast is
  // valid because this object is not const here.
  return const_cast<GunLevelList*>(std::as_const(*this).LevelsOf(gun));
}

void UpgradeManager::UIHide() {
  GameObject* shown[2] = {nullptr, nullptr};
  if (CanvasManager* canvas = CanvasManager::Find())
    shown[0] = canvas->guide.get();
  if (StartUpgradePanel* start = StartUpgradePanel::Find())
    shown[1] = start->gameObject();
  for (GameObject* object : shown) {
    // Objects already inactive are not recorded, so UIShow leaves them hidden, and a second step
    // during the pause adds no duplicates.
    if (object == nullptr || !object->activeSelf())
      continue;
    object->SetActive(false);
    hiddenByUpgrade_.emplace_back(object);
  }
}

void UpgradeManager::UIShow() {
  for (const Ref<GameObject>& object : hiddenByUpgrade_)
    if (object)
      object->SetActive(true);
  hiddenByUpgrade_.clear();
}

}  // namespace salvo
