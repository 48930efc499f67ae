#pragma once
// Loads the mission asset of this attempt from the stored counter "mission" (modulo the
// number of missions), creates it and starts the flow controller's set-up for its kind;
// keeps one further mission loaded ahead. The counter grows without bound, and per-mission
// stored keys of other parts are built from it, not from the list index.
//
// A result panel ends an attempt: the counters move on at once as continue will load (the
// next mission when the target is destroyed, else the next track), the money is stored and
// the stored state is committed. So a start after a quit or kill at the panel plays what
// continue would have played, with the damage saved for it.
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

class CompletePanel;
class FailPanel;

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
  void OnDestroy() override;

  void LoadMissionAsync();
  void cacheNextMission(int next);
  void OnMissionLoadCompleted(const AssetHandle& handle);
  void LoadMission(int index);

  void LoadNextMissionButtonEvent() { LoadNextMission(); }
  // Advances the track counter of the current kind and "mission" (unless the panel did
  // already), and reloads.
  static void LoadNextMission();
  // Moves the track counter of the current kind and "mission" one on, once per scene.
  void AdvanceToNextMission();
  // The panels' presented lists: counters move on, then the attempt is committed.
  void OnCompletePanelPresented();
  void OnFailPanelPresented();
  void LoadCurrentMission();
  void RestartCurrentMission() { LoadMission(currentMissionIndex); }
  void ReadyToReleaseMission();
  void ReleaseMission();
  Mission* GetActiveLevel() const { return currentMission.get(); }

 private:
  // Stores the money and asks for the commit of the stored state at the end of the frame.
  static void CommitAttempt();

  bool missionAdvanced_ = false;
  Ref<CompletePanel> completePanel_;
  Ref<FailPanel> failPanel_;
};

}  // namespace salvo
