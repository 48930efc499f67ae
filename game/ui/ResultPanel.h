#pragma once
// What the complete and fail panels share: the attempt's three numbers, the missile label,
// and one continue button that hides itself on its first press, shows the loading indicator
// and runs the action the panel chose (next mission, next play of the mission, or retry).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace salvo {

class ResultPanel : public Component {
 public:
  // What continue loads.
  enum class ContinueAction { kNone, kNextMission, kNextPlay, kRetry };

  Ref<Text> missileTxt;  // the label in front of the missile count
  Ref<Text> rewardsTxt;
  Ref<Text> missileCountTxt;
  Ref<Text> killsTxt;
  Ref<Button> continueButton;
  Ref<GameObject> gunLoadUi;  // the loading indicator shown once continue is pressed

  // Presses continue as the button would (tools and the button's listener).
  void Continue();

 protected:
  // Writes the attempt's numbers as plain decimal digits.
  void WriteStats(int rewards, int missileCount, int kills);
  // Boat missions count artifacts, not missiles.
  void LabelMissilesForMission();
  // Chooses what continue loads. The panel joins the button's listeners once (designer
  // listeners stay), so a second choice replaces the first instead of loading twice.
  void SetContinueAction(ContinueAction action);

 private:
  ContinueAction action_ = ContinueAction::kNone;
  bool listening_ = false;
  bool continued_ = false;
};

}  // namespace salvo
