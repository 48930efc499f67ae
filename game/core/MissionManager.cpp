/*
 * Takes a mission from the stored counter to a running attempt. Start requests the asset, and the
 * completion callback creates it, sets the sky and opening camera, then has LoadMission pass the
 * kind to the flow controller and the gun upgrades. The load handles and the cached id are
 * class-wide, so a mission fetched ahead in one scene is picked up after the reload. Moving on
 * means changing the counters first and reloading second, because the new scene's Start reads
 * them.
 */
#include "game/core/MissionManager.h"

#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Prefs.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ListIndex.h"
#include "game/core/MySceneManager.h"
#include "game/core/NotImplementedError.h"
#include "game/core/TemplateAsset.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/StartUpgradePanel.h"
#include "game/ui/UpgradeManager.h"

namespace salvo {

namespace {
constexpr const char* kMissionKey = "mission";
}

MissionManager::MissionManager() {
  // Created holding one listener that does nothing, as every game-wide callback list.
  OnMissionLoaded.AddListener([] {});
}

int MissionManager::GetMissionID() {
  return Prefs::GetInt(kMissionKey, 0);
}

void MissionManager::SetMissionID(int value) {
  Prefs::SetInt(kMissionKey, value);
}

MissionType MissionManager::CurrentMissionType() const {
  // The counter wraps around the list: with 5 entries, 7 picks entry 2 and -1 picks entry 4.
  // LoadMissionAsync wraps over missions instead, so lists of different lengths would pair a kind
  // with the wrong asset.
  return missionTypes[ListIndex(GetMissionID(), missionTypes.size())];
}

void MissionManager::Awake() {
  SceneDependentSingleton::Awake();
  // The flag is class-wide and would still be true from the previous attempt; it must read false
  // until this scene's mission is created.
  missionLoadComplete = false;
}

void MissionManager::Start() {
  currentMissionIndex = GetMissionID();
  // Must run before cacheNextMission, which overwrites the cached handle and id that this call may
  // still need.
  LoadMissionAsync();
  cacheNextMission(currentMissionIndex + 1);
  if (*shouldOpenMapPanel && currentMissionIndex != 0)
    if (CanvasManager* canvas = CanvasManager::Instance())
      if (canvas->mapPanel)
        canvas->mapPanel->SetActive(true);
}

void MissionManager::LoadMissionAsync() {
  Ref<MissionManager> self(this);
  // The load can finish after a reload has replaced this manager, so the callback checks its Ref
  // before using it.
  auto completed = [self](const AssetHandle& handle) {
    if (self)
      self->OnMissionLoadCompleted(handle);
  };
  // True once anything has been cached. Starting at counter 3 loads 3 and caches 4. After
  // advancing, the counter 4 equals the cached id and the cached handle takes over. On a retry of
  // 4 the cached id is already 5, so the handle kept from the last attempt is used again.
  if (!missionReleased || *cachedNextMissionId != 0) {
    if (*cachedNextMissionId == GetMissionID()) {
      LogDebug("using cached mission");
      *missionLoadHandle = *nextMissionCached;
    }
    // A cached load not finished yet completes later instead of being used half-loaded.
    if (missionLoadHandle->IsValid())
      missionLoadHandle->OnCompleted(completed);
    else
      LogError("failed to load!");
    return;
  }
  *missionLoadHandle = AssetLoader::LoadAsync(missions[ListIndex(GetMissionID(), missions.size())]);
  missionLoadHandle->OnCompleted(completed);
}

void MissionManager::cacheNextMission(int next) {
  // The cached id only moves up, so a retry, which asks for the same next mission, does not load
  // it twice.
  if (*cachedNextMissionId >= next)
    return;
  *nextMissionCached = AssetLoader::LoadAsync(missions[ListIndex(next, missions.size())]);
  cachedNextMissionId = next;
  LogDebug("cached next mission");
}

void MissionManager::OnMissionLoadCompleted(const AssetHandle& handle) {
  auto asset = handle.ResultAs<TemplateAsset>();
  if (handle.Status() != AssetStatus::Succeeded || asset == nullptr) {
    LogError("failed to load!");
    return;
  }
  GameObject* copy = Prefabs::Instantiate(asset->prefab);
  if (copy == nullptr) {
    LogError("failed to load!");
    return;
  }
  currentMission = Ref<Mission>(copy->GetComponent<Mission>());
  if (!currentMission) {
    LogError("failed to load! '" + handle.Reference() + "' has no Mission at its root");
    return;
  }
  if (currentMission->missionSkybox)
    RenderSettings::skybox = currentMission->missionSkybox;

  // The kind comes from the created asset here, not from missionTypes. A value outside the
  // enumeration throws even without a camera manager, since the null checks sit inside the cases.
  const MissionType type = currentMission->missionType;
  CameraManager* cameras = CameraManager::Instance->get();
  switch (type) {
    case MissionType::Air:
    case MissionType::Toxic:
    case MissionType::Camp:
    case MissionType::Atmospheric:
      if (cameras != nullptr)
        cameras->ToInitialAirCam();
      break;
    case MissionType::Underwater:
    case MissionType::CampUnderwater:
    case MissionType::UnderwaterUp:
      if (cameras != nullptr)
        cameras->ToInitialUnderwaterCam();
      break;
    case MissionType::Boat:
      if (cameras != nullptr)
        cameras->ToFPSPlayerCam();
      break;
    default:
      throw NotImplementedError("opening camera: MissionType " +
                                std::to_string(static_cast<int>(type)));
  }
  // Needs currentMission set, as LoadMission reads the kind from it. Listeners are invoked
  // afterwards, when the gun and flow set-up has been requested.
  LoadMission(GetMissionID());
  OnMissionLoaded.Invoke();
  missionReleased = false;
  // Set last: the early returns above leave it false, so a failed load never reports completion.
  missionLoadComplete = true;
}

// Also the whole of RestartCurrentMission, which repeats this set-up on the existing mission
// without loading or creating anything.
void MissionManager::LoadMission(int index) {
  currentMissionIndex = index;
  const MissionType type = currentMission->missionType;
  if (GameManager* game = GameManager::Instance())
    game->StartCoroutine(game->StartGameCR(type));
  const GunType gun = UpgradeManager::MissionToGunTypeMap(type);
  if (StartUpgradePanel* panel = StartUpgradePanel::Instance())
    panel->OnMissionSpawned(gun);
  if (UpgradeManager* upgrades = UpgradeManager::instance->get()) {
    upgrades->CurrentGunType = gun;
    upgrades->CurrentGunLevel = Prefs::GetInt(ToString(gun) + "Level", 0);
  }
}

void MissionManager::LoadNextMission() {
  // Both counters are advanced before the reload; the track counter goes first, while the stored
  // mission is still the one just played.
  LevelManager::SetLevelID(LevelManager::GetLevelID() + 1);
  LogDebug("should open map panel to true");
  SetMissionID(GetMissionID() + 1);
  MySceneManager::Instance()->ReloadScene(true, true);
}

void MissionManager::LoadCurrentMission() {
  MySceneManager::Instance()->ReloadScene(false, true);
}

void MissionManager::ReadyToReleaseMission() {
  *missionToRelease = *missionLoadHandle;
  missionReleased = true;
  readyToReleaseMission = true;
}

void MissionManager::ReleaseMission() {
  if (!*readyToReleaseMission)
    return;
  readyToReleaseMission = false;
  LogDebug("mission released");
}

}  // namespace salvo
