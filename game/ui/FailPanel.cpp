#include "game/ui/FailPanel.h"

namespace salvo {

FailPanel::FailPanel() {
  // Raising the list with no subscriber is safe.
  OnFailPanelPresented.AddListener([] {});
}

void FailPanel::OnEnable() {
  LabelMissilesForMission();
  SetContinueAction(ContinueAction::kRetry);
  OnFailPanelPresented.Invoke();
}

}  // namespace salvo
