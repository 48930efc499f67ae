#pragma once
// The panel shown when a play is lost: the play's numbers, and continue retrying the same
// play. Each time it is shown it raises OnFailPanelPresented.
#include "engine/core/Event.h"
#include "game/ui/HiddenPanelInstance.h"
#include "game/ui/ResultPanel.h"

namespace salvo {

class FailPanel : public ResultPanel, public HiddenPanelInstance<FailPanel> {
 public:
  Event<> OnFailPanelPresented;

  FailPanel();
  void OnEnable() override;

  // Writes the numbers only (a lost run fills the panel in the frame it was shown).
  void SetFailPanelStats(int rewards, int missileCount, int kills) {
    WriteStats(rewards, missileCount, kills);
  }
};

}  // namespace salvo
