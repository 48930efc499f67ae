#pragma once
// The base of every strike target. For now only the moments the end move and the strike
// open.
#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace salvo {

class BattleshipBase : public Component {
 public:
  // Raised for every ship destroyed in the scene (end-game controllers and the strike
  // listener hear it while enabled).
  static inline ClassWide<Event<BattleshipBase*>> OnShipDestroyedStatic;

  virtual void OnEnteredEndGame() {}
  // The camera's follower reached the track's end and the end move begins.
  virtual void OnCamEnteredEndGame() {}
};

}  // namespace salvo
