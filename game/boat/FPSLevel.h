#pragma once
// The track of a boat mission. For now only what the flow controller reads at its end.
#include "engine/core/ClassWide.h"
#include "engine/core/Ref.h"
#include "game/core/Level.h"

namespace salvo {

class FPSLevel : public Level {
 public:
  // The boat level in play; set when it becomes active.
  static inline ClassWide<Ref<FPSLevel>> ActiveFPSLevel;

  int moneyGain = 0;
  bool isAirForceFPS = false;
  bool isLandedLevel = false;
  bool isParachuteLevel = false;
  bool missionCompleted = false;

  void Start() override {
    ActiveFPSLevel = Ref<FPSLevel>(this);
    Level::Start();
  }
};

}  // namespace salvo
