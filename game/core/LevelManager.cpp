/*
 * Turns the stored counter of the current track kind into a live track: picks the asset,
 * instantiates it, hands its spline to the player the mission uses, and keeps the loading screen
 * up until mission, track and target are in. Start goes through StartStep, which waits for the
 * mission before requesting this track and then the next one. Handles and cached ids are
 * class-wide, so a track requested ahead in one scene can be taken over after the reload. The load
 * callback and TrackLoadingProgress meet through levelLoadCompleted and activeLevel.
 */
#include "game/core/LevelManager.h"

#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "game/boat/FPSPlayerManager.h"
#include "game/core/BattleshipLevelManager.h"
#include "game/core/LevelUtil.h"
#include "game/core/ListIndex.h"
#include "game/core/MissionManager.h"
#include "game/core/MySceneManager.h"
#include "game/core/Saturating.h"
#include "game/core/TemplateAsset.h"
#include "game/run/PlayerManager.h"
#include "game/ui/CanvasManager.h"

namespace salvo {

namespace {
// Goes through Get(), so even the static callers need a live manager whose Awake has set the
// prefix.
std::string LevelKey() {
  return LevelManager::Get().stringLevelIdKey + "levelIndex";
}
}  // namespace

void LevelManager::Awake() {
  instance = Ref<LevelManager>(this);
  // The flag outlives the scene; left true, it would tell TrackLoadingProgress that this scene's
  // track already exists.
  levelLoadCompleted = false;
  levelType = LevelUtil::MissionTypeToLevelType(MissionManager::Get().CurrentMissionType());
  stringLevelIdKey = ToString(levelType);
  levels = allLevels[levelType].levels;
}

void LevelManager::Start() {
  levelHolder =
      transform()->childCount() > 0 ? Ref<Transform>(transform()->GetChild(0)) : Ref<Transform>();
  StartStep();
}

void LevelManager::OnDestroy() {
  if (listening_)
    if (MissionManager* missions = MissionManager::Find())
      missions->OnMissionLoaded.RemoveListener(this);
}

// Runs straight from Start or, when the mission is not there yet, again from OnMissionLoaded, so
// the two managers may start in either order.
void LevelManager::StartStep() {
  MissionManager* missions = MissionManager::Find();
  if (!missions->currentMission) {
    if (!listening_) {
      listening_ = true;
      missions->OnMissionLoaded.AddListener([this] { StartStep(); }, this);
    }
    return;
  }
  // A listener left in place would load another track at the next mission load.
  if (listening_) {
    listening_ = false;
    missions->OnMissionLoaded.RemoveListener(this);
  }
  const int id = GetLevelID();
  // The index wraps while the id stays raw for the cache lookup: id 7 with 5 tracks loads entry 2
  // but is compared as 7.
  LoadLevelAsync(static_cast<int>(ListIndex(id, levels.size())), levelType, id);
  // Must follow the load above, which may still need the cached handle that this call replaces.
  cacheNextLevel(SaturatingAdd(id, 1), levelType);
}

int LevelManager::GetLevelID() {
  const int value = Prefs::GetInt(LevelKey(), 0);
  LogDebug("Get level id-" + std::to_string(value) + " for: " + Get().stringLevelIdKey);
  return value;
}

void LevelManager::SetLevelID(int value) {
  Prefs::SetInt(LevelKey(), value);
  LogDebug("Set level id-" + std::to_string(value) + " for: " + Get().stringLevelIdKey);
}

void LevelManager::LoadNextLevelButtonEvent() {
  MissionManager::shouldOpenMapPanel = false;
  LoadNextLevel();
}

void LevelManager::LoadNextLevel() {
  // The counter has to move before the reload, because the new scene reads it to choose its track.
  Get().AdvanceLevel();
  MySceneManager::Get().ReloadScene(false, true);
}

// The flag belongs to the component, so the result panel and the continue button together move the
// counter by one, and the next scene's manager can advance again.
void LevelManager::AdvanceLevel() {
  if (levelAdvanced_)
    return;
  levelAdvanced_ = true;
  SetLevelID(SaturatingAdd(GetLevelID(), 1));
}

void LevelManager::LoadCurrentLevel() {
  MissionManager::shouldOpenMapPanel = false;
  MySceneManager::Get().ReloadScene(false, false);
}

void LevelManager::LoadLevelAsync(int index, LevelType type, int levelId) {
  Ref<LevelManager> self(this);
  auto completed = [self](const AssetHandle& handle) {
    if (self)
      self->OnLevelLoadCompleted(handle);
  };
  // A cached id of 0 means nothing was requested ahead yet, so a new manager loads afresh. With 4
  // cached, id 4 takes over the cached handle, while a replay of 3 keeps what levelLoadHandle
  // already holds.
  if (type != LevelType::MachineGun && (!levelReleased || (*cachedNextLevelIds)[type] != 0)) {
    if (levelId == (*cachedNextLevelIds)[type]) {
      LogDebug("using cached level");
      *levelLoadHandle = (*nextLevelCached)[static_cast<int>(type)];
    }
    // A cached load not finished yet completes later instead of being used half-loaded.
    if (levelLoadHandle->IsValid())
      levelLoadHandle->OnCompleted(completed);
    else
      LogError("level load handle is empty; no track to create");
  } else {
    activeLevelID = index;
    *levelLoadHandle = AssetLoader::LoadAsync(levels[ListIndex(index, levels.size())]);
    levelLoadHandle->OnCompleted(completed);
  }
  StartCoroutine(TrackLoadingProgress(*levelLoadHandle));
}

// Ids only move up: with 4 cached, a replay asking for 4 again returns at once and the finished or
// running load is kept.
void LevelManager::cacheNextLevel(int next, LevelType type) {
  if (type == LevelType::MachineGun || (*cachedNextLevelIds)[type] >= next)
    return;
  (*nextLevelCached)[static_cast<int>(type)] =
      AssetLoader::LoadAsync(levels[ListIndex(next, levels.size())]);
  (*cachedNextLevelIds)[type] = next;
  LogDebug("cached next level");
}

void LevelManager::OnLevelLoadCompleted(const AssetHandle& handle) {
  auto asset = handle.ResultAs<TemplateAsset>();
  if (asset == nullptr) {
    // The track cannot be created; the loading screen stays up with the error logged.
    LogError("failed to load level '" + handle.Reference() + "': " + handle.Error());
    return;
  }
  GameObject* track = Prefabs::Instantiate(asset->prefab, levelHolder.get());
  if (track == nullptr)
    return;
  // Empty when the prefab's root has no Level; the splines are then left unassigned and progress
  // stays at 0.
  activeLevel = Ref<Level>(track->GetComponent<Level>());
  LogDebug("currentLevel: " + track->name());

  if (CanvasManager* canvas = CanvasManager::Find()) {
    // Labels count from one, so id 0 shows 1 and 2; widening first keeps the sums from overflowing
    // at the largest int.
    const int id = GetLevelID();
    if (canvas->levelText)
      canvas->levelText->text = std::to_string(static_cast<long long>(id) + 1);
    if (canvas->nextLevelText)
      canvas->nextLevelText->text = std::to_string(static_cast<long long>(id) + 2);
  }
  track->SetActive(true);

  Mission* mission = MissionManager::Get().currentMission.get();
  if (activeLevel && mission != nullptr) {
    if (mission->missionType == MissionType::Boat) {
      FPSPlayerManager* boat = FPSPlayerManager::Find();
      if (boat != nullptr && boat->splineFollower)
        boat->splineFollower->spline = activeLevel->spline;
    } else if (PlayerManager* player = PlayerManager::Find()) {
      if (player->splineFollower)
        player->splineFollower->spline = activeLevel->spline;
      if (player->camFollower)
        player->camFollower->spline = activeLevel->spline;
      // Called after both followers have their spline, so the player can rely on them here.
      player->OnSplineAssigned();
    }
  }
  levelLoadCompleted = true;
  levelReleased = false;
}

// Takes the handle by value, so the copy the lambda refers to lives as long as the coroutine, even
// if levelLoadHandle is replaced meanwhile.
Routine LevelManager::TrackLoadingProgress(AssetHandle handle) {
  // The bar shows the track's load, then the target's set-up (built, then its neighbour graph
  // registered); the cover waits for both.
  const auto progress = [this, &handle] {
    const BattleshipLevelManager* targets = BattleshipLevelManager::Find();
    // A scene without a target manager counts as finished, so it does not hold the cover up.
    float target = targets != nullptr ? targets->TargetProgress() : 1.f;
    if (!activeLevel || !activeLevel->targetRequested)
      target = 0.f;  // the track's level asks for it when it starts
    return handle.PercentComplete() * target;
  };
  // Mission::Find() is part of the test because Mission::Get() below asserts when no mission
  // exists.
  while (!handle.IsDone() || !*MissionManager::missionLoadComplete || !*levelLoadCompleted ||
         !Mission::Find() || progress() < 1.f) {
    if (CanvasManager* canvas = CanvasManager::Find())
      if (canvas->loadingFill)
        canvas->loadingFill->SetFillAmount(progress());
    totalWait += Time::deltaTime();
    co_await NextFrame();
  }
  if (CanvasManager* canvas = CanvasManager::Find())
    if (canvas->loadingFill)
      canvas->loadingFill->SetFillAmount(1.f);
  MissionManager::Get().ReleaseMission();
  ReleaseLevel();
  if (Mission::Get().waitForExtra) {
    LogDebug("fake caller");
    if (PlayerManager* player = PlayerManager::Find())
      player->FakeStartButtonHold();
  }
  // The mission is looked up again after every frame, since it may be gone by then; that ends the
  // wait just as a cleared flag does.
  for (Mission* mission = Mission::Find(); mission != nullptr && mission->waitForExtra;
       mission = Mission::Find()) {
    totalWait += Time::deltaTime();
    co_await NextFrame();
  }
  // Only the remainder is waited for: 0.3 s already spent leaves 0.2 s, and time spent on
  // waitForExtra counts too.
  if (totalWait < kMinimumLoadingSeconds) {
    co_await WaitForSeconds(kMinimumLoadingSeconds - totalWait);
  }
  if (CanvasManager* canvas = CanvasManager::Find())
    canvas->OnLevelLoaded();
}

void LevelManager::ReadyToReleaseLevel() {
  *levelToRelease = *levelLoadHandle;
  // This request is class-wide and lasts across a reload until ReleaseLevel clears it, whereas
  // levelReleased goes with the component.
  releaseLevel = true;
  if (LevelManager* self = instance->get())
    self->levelReleased = true;
}

void LevelManager::ReleaseLevel() {
  if (!*releaseLevel)
    return;
  releaseLevel = false;
  LogDebug("level released");
}

// Reads the scene tree instead of activeLevel, so it relies on the track being the holder's first
// child.
Level* LevelManager::GetActiveLevel() const {
  if (!levelHolder || levelHolder->childCount() == 0)
    return nullptr;
  return levelHolder->GetChild(0)->gameObject()->GetComponent<Level>();
}

}  // namespace salvo
