#pragma once
// Loads the track of this attempt: the list of the mission kind's track kind, entry
// "<LevelType>levelIndex" modulo its length; keeps the next track of each kind loaded
// ahead (boat tracks always load fresh), and holds the loading screen until everything
// is in, for at least 0.5 s.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Level.h"
#include "game/core/LevelType.h"
#include "game/core/ManagerAccess.h"

namespace salvo {

struct LevelList {
  std::vector<std::string> levels;  // track asset references ("track/Missile/2")
};
using LevelDict = std::map<LevelType, LevelList>;

class LevelManager : public Component, public ManagerAccess<LevelManager> {
 public:
  static constexpr int kLevelTypeCount = 5;
  // The loading screen stays up at least this long (seconds of game time).
  static constexpr float kMinimumLoadingSeconds = 0.5f;

  static inline ClassWide<Ref<LevelManager>> instance;
  // Null when the scene has none; Get() (ManagerAccess) asserts instead.
  static LevelManager* Find() { return instance->get(); }
  static inline ClassWide<bool> levelLoadCompleted{false};
  static inline ClassWide<std::map<LevelType, int>> cachedNextLevelIds{
      {{LevelType::Missile, 0},
       {LevelType::Torpido, 0},
       {LevelType::MachineGun, 0},
       {LevelType::TorpidoUp, 0},
       {LevelType::Atmospheric, 0}}};
  static inline ClassWide<std::array<AssetHandle, kLevelTypeCount>> nextLevelCached;
  static inline ClassWide<AssetHandle> levelLoadHandle;
  static inline ClassWide<bool> releaseLevel{false};
  static inline ClassWide<AssetHandle> levelToRelease;

  LevelDict allLevels;
  std::vector<std::string> levels;
  std::string stringLevelIdKey;
  Ref<Level> activeLevel;
  Ref<Transform> levelHolder;
  bool isLevelRestarted = false;  // designer value; not consulted
  int activeLevelID = 0;
  LevelType levelType = LevelType::Missile;
  float totalWait = 0.f;
  bool levelReleased = true;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Read and write "<stringLevelIdKey>levelIndex" (default 0).
  static int GetLevelID();
  static void SetLevelID(int value);

  void LoadNextLevelButtonEvent();
  // Advances the level counter (unless a result panel did already) and reloads.
  static void LoadNextLevel();
  // Moves the level counter of this scene's kind one on, once per scene.
  void AdvanceLevel();
  void LoadCurrentLevel();

  void LoadLevelAsync(int index, LevelType type, int levelId);
  void cacheNextLevel(int next, LevelType type);
  void OnLevelLoadCompleted(const AssetHandle& handle);
  Routine TrackLoadingProgress(AssetHandle handle);

  static void ReadyToReleaseLevel();
  static void ReleaseLevel();
  // The Level on the first child of levelHolder; null without one.
  Level* GetActiveLevel() const;

 private:
  void StartStep();
  bool listening_ = false;
  bool levelAdvanced_ = false;
};

}  // namespace salvo
