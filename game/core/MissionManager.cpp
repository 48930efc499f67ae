/*
 * Turns the stored mission counter into a live mission: loads its asset or takes over the one
 * requested ahead, instantiates it, sets sky, camera and gun, and then announces it through
 * OnMissionLoaded, which LevelManager may be waiting for to load the track. Handles and the cached
 * id are class-wide and carry over a scene reload. When a result panel appears, the counters move
 * first and the commit follows; flags on the components keep a later continue from moving them
 * twice.
 */
#include "game/core/MissionManager.h"

#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ListIndex.h"
#include "game/core/MoneyManager.h"
#include "game/core/MySceneManager.h"
#include "game/core/NotImplementedError.h"
#include "game/core/Saturating.h"
#include "game/core/TemplateAsset.h"
#include "game/ships/BattleshipSaver.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/CompletePanel.h"
#include "game/ui/FailPanel.h"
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
  // Counter 12 with 10 entries picks entry 2. LoadMissionAsync wraps by the length of missions
  // instead, so lists of different length would pair an asset with another's kind.
  return missionTypes[ListIndex(GetMissionID(), missionTypes.size())];
}

void MissionManager::Awake() {
  SceneDependentSingleton::Awake();
  // Left true from the previous scene, this would let the loading screen stop waiting for the
  // mission.
  missionLoadComplete = false;
}

void MissionManager::Start() {
  currentMissionIndex = GetMissionID();
  // Records of missions the counter has passed are never read again.
  BattleshipSaver::DropRecordsBefore(currentMissionIndex);
  LoadMissionAsync();
  // Comes after LoadMissionAsync, which may still need the cached handle that this call replaces.
  cacheNextMission(SaturatingAdd(currentMissionIndex, 1));
  if (CanvasManager* canvas = CanvasManager::Find()) {
    // The map stays closed on the very first mission, counter 0.
    if (*shouldOpenMapPanel && currentMissionIndex != 0 && canvas->mapPanel)
      canvas->mapPanel->SetActive(true);
    if (CompletePanel* complete = canvas->completePanel.get()) {
      // Kept so that OnDestroy can unsubscribe from this same panel without going through the
      // canvas.
      completePanel_ = Ref<CompletePanel>(complete);
      complete->OnCompletePanelPresented.AddListener(this,
                                                     &MissionManager::OnCompletePanelPresented);
    }
    if (FailPanel* fail = canvas->failPanel.get()) {
      failPanel_ = Ref<FailPanel>(fail);
      fail->OnFailPanelPresented.AddListener(this, &MissionManager::OnFailPanelPresented);
    }
  }
}

void MissionManager::OnDestroy() {
  if (CompletePanel* complete = completePanel_.get())
    complete->OnCompletePanelPresented.RemoveListener(this,
                                                      &MissionManager::OnCompletePanelPresented);
  if (FailPanel* fail = failPanel_.get())
    fail->OnFailPanelPresented.RemoveListener(this, &MissionManager::OnFailPanelPresented);
}

void MissionManager::OnCompletePanelPresented() {
  const Mission* mission = Mission::Find();
  // With mission 3 and track 7, a destroyed target moves them to 4 and 8; otherwise the mission
  // stays at 3 and only the track moves to 8.
  if (mission != nullptr && mission->missionCompleted())
    AdvanceToNextMission();
  else if (LevelManager* levels = LevelManager::Find())
    levels->AdvanceLevel();
  // Comes after the counters so that the commit includes them.
  CommitAttempt();
}

// A failed attempt leaves both counters alone, so the same mission and track come up again.
void MissionManager::OnFailPanelPresented() {
  CommitAttempt();
}

void MissionManager::CommitAttempt() {
  // Money has to be stored before the commit is requested, to be part of it.
  MoneyManager::StoreMoney();
  Storage::RequestCommit();
}

// Called by the complete panel and again by continue; the flag makes the second call do nothing.
void MissionManager::AdvanceToNextMission() {
  if (missionAdvanced_)
    return;
  missionAdvanced_ = true;
  // LevelManager fixed its kind in Awake, so this moves the track counter of the mission just
  // played, not of the next one.
  if (LevelManager* levels = LevelManager::Find())
    levels->AdvanceLevel();
  LogDebug("should open map panel to true");
  SetMissionID(SaturatingAdd(GetMissionID(), 1));
}

void MissionManager::LoadMissionAsync() {
  Ref<MissionManager> self(this);
  // The handle is class-wide and may finish after this manager is gone, hence the check.
  auto completed = [self](const AssetHandle& handle) {
    if (self)
      self->OnMissionLoadCompleted(handle);
  };
  // Cached id 0 means nothing was requested ahead, so the first load goes to the loader. With 4
  // cached, counter 4 takes over that handle, while a replay of 3 keeps the one in
  // missionLoadHandle.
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
  // A replay asks for the id already cached and returns here, keeping that load.
  if (*cachedNextMissionId >= next)
    return;
  *nextMissionCached = AssetLoader::LoadAsync(missions[ListIndex(next, missions.size())]);
  // Stored unwrapped to match the counter: with 10 missions, next 10 loads entry 0 but is recorded
  // as 10.
  cachedNextMissionId = next;
  LogDebug("cached next mission");
}

// Each failure returns before OnMissionLoaded and missionLoadComplete, so the track waiting for
// the mission is not requested.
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

  const MissionType type = currentMission->missionType;
  // Chosen before the director is looked up, so an unknown kind throws even in a scene without
  // one.
  void (CameraManager::*openingCam)() = nullptr;
  switch (type) {
    case MissionType::Air:
    case MissionType::Toxic:
    case MissionType::Camp:
    case MissionType::Atmospheric:
      openingCam = &CameraManager::ToInitialAirCam;
      break;
    case MissionType::Underwater:
    case MissionType::CampUnderwater:
    case MissionType::UnderwaterUp:
      openingCam = &CameraManager::ToInitialUnderwaterCam;
      break;
    case MissionType::Boat:
      openingCam = &CameraManager::ToFPSPlayerCam;
      break;
    default:
      throw NotImplementedError("opening camera: MissionType " +
                                std::to_string(static_cast<int>(type)));
  }
  // The camera director is optional: without one the mission opens with no camera move.
  if (CameraManager* cameras = CameraManager::Find())
    (cameras->*openingCam)();
  LoadMission(GetMissionID());
  // Needs currentMission set, because StartStep in LevelManager tests it. That listener removes
  // itself during this call.
  OnMissionLoaded.Invoke();
  missionReleased = false;
  // TrackLoadingProgress polls this flag, so it is set once the mission is fully set up.
  missionLoadComplete = true;
}

// Sets up the flow for the mission already in the scene and creates nothing; currentMission must
// not be empty. RestartCurrentMission calls it again with the same index.
void MissionManager::LoadMission(int index) {
  currentMissionIndex = index;
  const MissionType type = currentMission->missionType;
  // The set-up coroutine is started on the flow controller, not on this manager.
  if (GameManager* game = GameManager::Find())
    game->StartCoroutine(game->StartGameCR(type));
  const GunType gun = UpgradeManager::MissionToGunTypeMap(type);
  if (StartUpgradePanel* panel = StartUpgradePanel::Find())
    panel->OnMissionSpawned(gun);
  if (UpgradeManager* upgrades = UpgradeManager::Find()) {
    upgrades->CurrentGunType = gun;
    // The level is read from storage for the gun this mission kind uses.
    upgrades->CurrentGunLevel = UpgradeManager::StoredGunLevel(gun);
  }
}

void MissionManager::LoadNextMission() {
  Get().AdvanceToNextMission();
  MySceneManager::Get().ReloadScene(true, true);
}

void MissionManager::LoadCurrentMission() {
  // Leaves the counter alone, so the reload plays whatever it names now, which is the next mission
  // if the panel has already advanced it.
  MySceneManager::Get().ReloadScene(false, true);
}

void MissionManager::ReadyToReleaseMission() {
  *missionToRelease = *missionLoadHandle;
  missionReleased = true;
  readyToReleaseMission = true;
}

void MissionManager::ReleaseMission() {
  // Called at the end of every completed track load; without a pending request it does nothing.
  if (!*readyToReleaseMission)
    return;
  readyToReleaseMission = false;
  LogDebug("mission released");
}

}  // namespace salvo
