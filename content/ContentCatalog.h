#pragma once
// Everything the content data files describe, validated: the missions in play order with
// their kinds, the track lists per track kind, the warship target and camp templates and
// the pools. Each entry is a prefab reference whose parameters are the entry's data. Shared
// read-only (the asset providers read it on the loader's thread).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/core/LevelType.h"
#include "game/core/MissionType.h"

namespace salvo {

struct PoolEntry {
  std::string name;
  std::string prefab;
  int size = 0;
};

struct ContentCatalog {
  static constexpr int kLevelTypeCount = 5;

  std::vector<PrefabRef> missions;
  std::vector<MissionType> missionTypes;
  // Indexed by the LevelType value.
  std::array<std::vector<PrefabRef>, kLevelTypeCount> tracks;
  std::vector<PrefabRef> battleshipObjects;  // warship targets
  std::vector<PrefabRef> campObjects;        // camps, for the camp missions
  std::vector<PoolEntry> pools;
};

}  // namespace salvo
