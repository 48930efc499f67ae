#pragma once
// The strike's input listener. For now only what the flow controller switches and tells
// (the listener's enabled state, the warships of the target and the end-game controller)
// and what the warships ask: whether all of them are destroyed, and health updates.
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/SceneDependentSingleton.h"
#include "game/ships/BattleshipBase.h"
#include "game/strike/EndGamer.h"

namespace salvo {

class _3DButtonListener : public SceneDependentSingleton<_3DButtonListener> {
 public:
  std::vector<Ref<BattleshipBase>> battleships;
  Ref<EndGamer> endGamer;

  // Every ship of the list is destroyed (true for an empty list).
  bool destroyedAllShips() const {
    for (const Ref<BattleshipBase>& ship : battleships)
      if (ship && !ship->destroyedShip)
        return false;
    return true;
  }
  // A warship's health changed. The combined health bar comes with the display; for now
  // only the end-game controller is told.
  void OnHealthUpdated() {
    if (endGamer)
      endGamer->OnHealthUpdated();
  }
};

}  // namespace salvo
