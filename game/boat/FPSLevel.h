#pragma once
// The track of a boat mission. For now only what the flow controller reads at its end.
#include <cstddef>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Ref.h"
#include "game/boat/Boat.h"
#include "game/core/Level.h"
#include "game/core/ManagerAccess.h"

namespace salvo {

// The units of one wave, in sending order.
struct BoatWave {
  std::vector<Ref<Boat>> boats;
};

class FPSLevel : public Level, public ManagerAccess<FPSLevel> {
 public:
  // The boat level in play; set when it becomes active.
  static inline ClassWide<Ref<FPSLevel>> ActiveFPSLevel;
  // The boat level in play, or null (outside boat missions); Get() asserts instead. These
  // stand in for the scene's Level accessors, which find any track.
  static FPSLevel* Find() { return ActiveFPSLevel->get(); }
  using ManagerAccess<FPSLevel>::Get;

  int moneyGain = 0;
  // The first boat level: the tutorial overlay shows at the start.
  bool isTutorialLevel = false;
  bool isAirForceFPS = false;
  bool isLandedLevel = false;
  bool isParachuteLevel = false;
  // Sniper level: the scope instead of the reticle.
  bool isAwpLevel = false;
  bool missionCompleted = false;
  std::vector<BoatWave> waves;  // in order of appearance
  int waveIndex = 0;

  // The wave at waveIndex; null when the level has no such wave.
  BoatWave* currentWave() {
    return waveIndex >= 0 && static_cast<std::size_t>(waveIndex) < waves.size()
               ? &waves[static_cast<std::size_t>(waveIndex)]
               : nullptr;
  }

  void Start() override {
    ActiveFPSLevel = Ref<FPSLevel>(this);
    Level::Start();
  }
};

}  // namespace salvo
