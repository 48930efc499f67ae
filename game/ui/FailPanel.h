#pragma once
// The panel shown when an attempt is lost. For now only the statistics it shows.
#include "game/ui/ResultPanel.h"

namespace salvo {

class FailPanel : public ResultPanel {
 public:
  // Writes the attempt's numbers as plain decimal digits.
  void SetFailPanelStats(int rewards, int missileCount, int kills) {
    WriteStats(rewards, missileCount, kills);
  }
};

}  // namespace salvo
