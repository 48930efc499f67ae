#pragma once
// The hint hand that points at an affordable upgrade. For now only what the game flow calls
// when the strike opens.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/SceneDependentSingleton.h"

namespace salvo {

class EndGameTutorialPanel : public SceneDependentSingleton<EndGameTutorialPanel> {
 public:
  bool tutorialActive = false;
  Ref<GameObject> hand;  // the hint hand, in screen space

  // The strike opening changes nothing of the hint.
  void OnEnteredEndGame() {}
  // Nor does the end of the camera's move to the target.
  void OnCamMoveFinished() {}
};

}  // namespace salvo
