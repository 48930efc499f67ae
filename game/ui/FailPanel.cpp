/*
 * OnEnable writes the reason, stages the card, sets continue to retry and then tells the
 * listeners. The event does not wait for the card, which a coroutine may reveal later.
 */
#include "game/ui/FailPanel.h"

#include "game/core/Mission.h"
#include "game/core/MissionManager.h"

namespace salvo {

FailPanel::FailPanel() {
  // Raising the list with no subscriber is safe.
  OnFailPanelPresented.AddListener([] {});
}

const char* FailPanel::FailReason() {
  const MissionManager* missions = MissionManager::Find();
  const Mission* mission = missions != nullptr ? missions->currentMission.get() : nullptr;
  // Without a manager or a current mission the missile text is used.
  return mission != nullptr && mission->missionType == MissionType::Boat ? "YOU WERE OVERRUN"
                                                                         : "OUT OF MISSILES";
}

Routine FailPanel::ShowContentCR(float seconds) {
  co_await WaitForSecondsRealtime(seconds);
  if (content)
    content->SetActive(true);
}

void FailPanel::OnEnable() {
  if (reasonTxt)
    reasonTxt->text = FailReason();
  if (content) {
    // With a positive beat the card is hidden first, even if it was left active by an earlier
    // showing; zero or less shows it at once.
    content->SetActive(beatSeconds <= 0.f);
    if (beatSeconds > 0.f)
      StartCoroutine(ShowContentCR(beatSeconds));
  }
  LabelMissilesForMission();
  SetContinueAction(ContinueAction::kRetry);
  OnFailPanelPresented.Invoke();
}

}  // namespace salvo
