#pragma once
// Loads the mission asset of this attempt from the stored counter "mission" (modulo the
// number of missions), creates it and starts the flow controller's set-up for its kind;
// keeps one further mission loaded ahead. The counter grows without bound, and per-mission
// stored keys of other parts are built from it, not from the list index.
#include <string>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/Mission.h"
#include "game/core/MissionType.h"
#include "game/core/SceneDependentSingleton.h"

namespace salvo {

class MissionManager : public SceneDependentSingleton<MissionManager> {
 public:
  // Class-wide: they outlive scene reloads.
  static inline ClassWide<bool> shouldOpenMapPanel{true};
  static inline ClassWide<int> cachedNextMissionId{0};
  static inline ClassWide<AssetHandle> nextMissionCached;
  static inline ClassWide<bool> missionLoadComplete{false};
  static inline ClassWide<AssetHandle> missionLoadHandle;
  static inline ClassWide<bool> readyToReleaseMission{false};
  static inline ClassWide<AssetHandle> missionToRelease;

  // Designer values the loading flow does not consult.
  bool useTestMission = false;
  std::string testMission;
  MissionType testMissionType = MissionType::Air;
  // Mission asset references ("mission/3") in play order, and the kind of each, read
  // before the asset exists; the two lists must agree.
  std::vector<std::string> missions;
  std::vector<MissionType> missionTypes;
  Ref<Mission> currentMission;
  // The mission counter of this attempt.
  int currentMissionIndex = 0;
  Event<> OnMissionLoaded;
  bool missionReleased = true;

  MissionManager();

  // Read and write the stored counter "mission" (default 0).
  static int GetMissionID();
  static void SetMissionID(int value);
  // The kind of the entry the counter picks, before the asset exists.
  MissionType CurrentMissionType() const;

  void Awake() override;
  void Start() override;

  void LoadMissionAsync();
  void cacheNextMission(int next);
  void OnMissionLoadCompleted(const AssetHandle& handle);
  void LoadMission(int index);

  void LoadNextMissionButtonEvent() { LoadNextMission(); }
  // Advances the track counter of the current kind and "mission", and reloads.
  static void LoadNextMission();
  void LoadCurrentMission();
  void RestartCurrentMission() { LoadMission(currentMissionIndex); }
  void ReadyToReleaseMission();
  void ReleaseMission();
  Mission* GetActiveLevel() const { return currentMission.get(); }
};

}  // namespace salvo
