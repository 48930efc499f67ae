#include "game/ui/FailPanel.h"

#include "engine/core/Scene.h"

namespace salvo {

FailPanel* FailPanel::Instance() {
  if (!*instance)
    instance = Ref<FailPanel>(Scene::Current().FindObjectOfType<FailPanel>(true));
  return instance->get();
}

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
