#pragma once
// The base of every strike target. For now only the moments the end move and the strike
// open.
#include "engine/core/Component.h"

namespace salvo {

class BattleshipBase : public Component {
 public:
  virtual void OnEnteredEndGame() {}
  // The camera's follower reached the track's end and the end move begins.
  virtual void OnCamEnteredEndGame() {}
};

}  // namespace salvo
