#pragma once
// The panel shown when a play is lost: the play's numbers, and continue retrying the same
// play. Each time it is shown it raises OnFailPanelPresented.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "game/ui/HiddenPanelInstance.h"
#include "game/ui/ResultPanel.h"

namespace salvo {

class FailPanel : public ResultPanel, public HiddenPanelInstance<FailPanel> {
 public:
  Event<> OnFailPanelPresented;
  // Why the play was lost ("OUT OF MISSILES"), written when the panel is shown. Optional.
  Ref<Text> reasonTxt;
  // The card and its button: shown `beatSeconds` (real time) after the panel, so the loss
  // lands as a beat of red before the numbers. Optional; continue is pressable once shown.
  Ref<GameObject> content;
  float beatSeconds = 0.35f;

  FailPanel();
  void OnEnable() override;

  // The reason the current mission's play was lost: a run ends when the formation is empty,
  // a boat fight when the player's health or the friendly army's is gone.
  static const char* FailReason();

  // Writes the numbers only (a lost run fills the panel in the frame it was shown).
  void SetFailPanelStats(int rewards, int missileCount, int kills) {
    WriteStats(rewards, missileCount, kills);
  }

 private:
  Routine ShowContentCR(float seconds);
};

}  // namespace salvo
