#pragma once
// The colours of arithmetic gates: green for a gain, red for a loss.
#include "engine/math/Color.h"
#include "game/core/SceneDependentSingleton.h"

namespace salvo {

class GateManager : public SceneDependentSingleton<GateManager> {
 public:
  Color redGateColor = Color::FromHex("#e8383bd0");
  Color greenGateColor = Color::FromHex("#2fd36ad0");
};

}  // namespace salvo
