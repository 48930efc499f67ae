#pragma once
// The hint hand of the start screen: points at the least-upgraded upgrade button when the
// player can afford its next purchase, so a new player finds the upgrades. Other systems
// hide `hand` directly (the launch, a purchase, the settings panel while open).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/SceneDependentSingleton.h"
#include "game/ui/UpgradeButton.h"

namespace salvo {

// An upgrade button and the point the hand is placed at to point at it.
struct UpgradeButtonData {
  Ref<UpgradeButton> upgradeButton;
  Ref<Transform> tutorialTransform;
};

class EndGameTutorialPanel : public SceneDependentSingleton<EndGameTutorialPanel> {
 public:
  // Points the hand can be sent to, used front first.
  std::vector<Ref<Transform>> tutorialPoses;
  bool tutorialActive = false;
  Ref<GameObject> hand;  // the hint hand, in screen space
  // Candidates, in order: on a tie of purchases the earliest wins.
  std::vector<UpgradeButtonData> upgradeButtonDatas;

  void OnDestroy() override;

  // Picks the entry whose button has the fewest purchases; when the balance covers its
  // price and the button is interactable, places the hand at the entry's point and shows
  // it, at once or, when the progress map opens at scene start, once the map closes.
  // Otherwise (or when the button is not on screen and no map is due) no hand.
  void Initialize();
  // No hint any more: hides the hand.
  void DeactivateTutorial();
  // Sends the hand to the first of tutorialPoses.
  void GivePointToHand();
  // The strike opening changes nothing of the hint.
  void OnEnteredEndGame() {}
  // Nor does the end of the camera's move to the target.
  void OnCamMoveFinished() {}

 private:
  void ShowHandAfterMap();
  void StopWaitingForMap();
  bool waitingForMap_ = false;
};

}  // namespace salvo
