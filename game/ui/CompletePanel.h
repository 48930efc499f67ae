#pragma once
// The panel shown when an attempt is won. For now the statistics it shows and the list
// raised each time it is shown (warships and the destruction saver save then).
#include "engine/core/Event.h"
#include "game/ui/ResultPanel.h"

namespace salvo {

class CompletePanel : public ResultPanel {
 public:
  Event<> OnCompletePanelPresented;

  void OnEnable() override { OnCompletePanelPresented.Invoke(); }

  // Writes the attempt's numbers as plain decimal digits.
  void SetCompletePanelStats(int rewards, int missileCount, int kills) {
    WriteStats(rewards, missileCount, kills);
  }
};

}  // namespace salvo
