#pragma once
// Sets a ship (or its holder) on the water: one second after it starts, its world height
// becomes the current mission's water height plus seaOffset.
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace salvo {

class BattleshipSeaPositioner : public Component {
 public:
  // The wait before the ship is placed, seconds: the mission's water is in place by then.
  static constexpr float kPositionDelay = 1.f;

  float seaOffset = 3.2f;  // metres above the water

  void Start() override;

 private:
  Routine PositionCR();
};

}  // namespace salvo
