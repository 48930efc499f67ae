#pragma once
// The strike's input listener. For now only what the flow controller switches and tells:
// the listener's enabled state, the warships of the target and the end-game controller.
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
};

}  // namespace salvo
