/*
 * Showing and filling the panel are separate steps: OnEnable prepares the optional group and the
 * missile label, while SetCompletePanelStats writes the numbers and picks continue's action. Both
 * look the mission up anew, and none found counts as not completed.
 */
#include "game/ui/CompletePanel.h"

#include "game/core/Mission.h"
#include "game/core/MissionManager.h"

namespace salvo {

CompletePanel::CompletePanel() {
  // Raising the list with no subscriber is safe.
  OnCompletePanelPresented.AddListener([] {});
}

void CompletePanel::OnEnable() {
  if (missionCompletedGroup) {
    const Mission* mission = Mission::Find();
    missionCompletedGroup->SetActive(mission != nullptr && mission->missionCompleted());
  }
  LabelMissilesForMission();
  // Raised last, so listeners find the group and label already set.
  OnCompletePanelPresented.Invoke();
}

void CompletePanel::SetCompletePanelStats(int rewards, int missileCount, int kills) {
  WriteStats(rewards, missileCount, kills);
  const Mission* mission = Mission::Find();
  if (mission != nullptr && mission->missionCompleted()) {
    MissionManager::shouldOpenMapPanel = true;
    SetContinueAction(ContinueAction::kNextMission);
  } else {
    SetContinueAction(ContinueAction::kNextPlay);
  }
}

}  // namespace salvo
