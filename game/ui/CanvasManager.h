#pragma once
// The heads-up display of the gameplay scene. For now only the elements the game flow, the
// loaders, the money manager and the run use: texts, panels, the start guide and the money
// icon flight.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SceneDependentSingleton.h"
#include "game/ui/CompletePanel.h"
#include "game/ui/FailPanel.h"

namespace salvo {

class CanvasManager : public SceneDependentSingleton<CanvasManager> {
 public:
  Ref<Text> moneyCount;
  Ref<Text> EndGameGameHeader;
  Ref<GameObject> battleShipUI;
  // The strike's combined health bar (a filled image under battleShipUI).
  Ref<Image> battleShipHealthUI;
  Ref<Text> levelText;
  Ref<Text> nextLevelText;
  Ref<FailPanel> failPanel;
  Ref<CompletePanel> completePanel;
  // The progress map's panel object; activated at scene start after a destroyed target.
  Ref<GameObject> mapPanel;
  Ref<GameObject> targetUi;
  Ref<GameObject> targetObject;
  // The cover shown while the mission loads.
  Ref<GameObject> whiteScreen;
  Ref<Image> loadingFill;
  // The full-screen damage vignette of first-person games; its parent is hidden when one
  // is completed.
  Ref<Image> bloodImage;
  // The kill counter of air-force levels and its digits.
  Ref<GameObject> airForceFixedKill;
  Ref<Text> airForceFixedKillCountText;
  // The start guide (and its hold-to-launch control), shown before the player begins.
  Ref<GameObject> guide;
  // Where flying money icons land.
  Ref<RectTransform> MoneyHolder;

  // Times the money counter was asked to pop; the pop animation comes with the display.
  int moneyPops = 0;

  void DOMoneyTextPop() { ++moneyPops; }
  // Closes the loading cover.
  void OnLevelLoaded();
  // Shows the end-game targeting element.
  void OnEnteredEndGame();
  void OnFPSGameStarted() {}
  // Shows or hides the air-force kill counter, showing "0"; the count itself stays.
  void OpenAirForceFixedKill(bool isOpen);
  // Flies one money icon (pool "MoneyImage") from the screen point of refPos to
  // MoneyHolder and then calls onComplete (may be empty). Flights overlap freely.
  void MoneyAnimation(const Transform* refPos, std::function<void()> onComplete);
};

}  // namespace salvo
