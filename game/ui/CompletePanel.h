#pragma once
// The panel shown when a play is won: the play's numbers, and continue loading the next
// mission when the whole mission is completed, else the next play of the same mission.
// Each time it is shown it raises OnCompletePanelPresented, on which the warships, their
// areas and the destruction saver save, the display and the header react.
#include "engine/core/Event.h"
#include "game/ui/HiddenPanelInstance.h"
#include "game/ui/ResultPanel.h"

namespace salvo {

class CompletePanel : public ResultPanel, public HiddenPanelInstance<CompletePanel> {
 public:
  Event<> OnCompletePanelPresented;
  // Stars and a burst, shown only when the whole mission is completed. Optional.
  Ref<GameObject> missionCompletedGroup;

  CompletePanel();
  void OnEnable() override;

  // Writes the numbers and chooses continue's action from the mission's state now; sets
  // MissionManager::shouldOpenMapPanel when the mission is completed. Called once per play,
  // before the panel can be pressed.
  void SetCompletePanelStats(int rewards, int missileCount, int kills);
};

}  // namespace salvo
