#pragma once
// The heads-up display of the gameplay scene and the director of its canvas: the money
// counter and its pop, the loading cover and bar, the level numbers, the start guide, the
// target's health group and end-game header, the reticle, the money icon flights, and the
// references to the result, map and background panels, which it registers as their scenes'
// instances at creation (they start hidden). Other subsystems show, hide and write its
// elements directly through the instance.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SceneDependentSingleton.h"
#include "game/ui/CompletePanel.h"
#include "game/ui/FailPanel.h"

namespace salvo {

class GeneralBackgroundPanel;

class CanvasManager : public SceneDependentSingleton<CanvasManager> {
 public:
  // Written by the money manager as the balance's digits.
  Ref<Text> moneyCount;
  Ref<Text> EndGameGameHeader;
  // The target health group of the end game and its filled bar (the remaining fraction).
  Ref<GameObject> battleShipUI;
  Ref<Image> battleShipHealthUI;
  // The current mission's icon (the map's icon of the mission index).
  Ref<Image> missionImage;
  // The incoming-missile warning, shown and hidden by the run's hazards.
  Ref<GameObject> IncomingMissileUI;
  // Level counter + 1 and + 2, written by the level loader.
  Ref<Text> levelText;
  Ref<Text> nextLevelText;
  Ref<FailPanel> failPanel;
  Ref<CompletePanel> completePanel;
  // The progress map's panel object (a MapPanel on it); the mission loader shows it.
  Ref<GameObject> mapPanel;
  Ref<GeneralBackgroundPanel> generalBackgroundPanel;
  Ref<GameObject> targetUi;
  // The aiming reticle of the end game (and of first-person games).
  Ref<GameObject> targetObject;
  // A second first-person aiming element, hidden with the reticle while settings are open.
  Ref<GameObject> target;
  // The cover shown while the mission loads, and its progress bar (0..1).
  Ref<GameObject> whiteScreen;
  Ref<Image> loadingFill;
  // The first-person player's health and rocket bars and release prompt.
  Ref<GameObject> healthUiParent;
  Ref<GameObject> rocketUiParent;
  Ref<GameObject> releaseText;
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

  // Seconds and size of the money counter's pop (a scale punch).
  float moneyPopSeconds = 0.3f;
  float moneyPopScale = 0.35f;
  // Times the money counter was asked to pop.
  int moneyPops = 0;
  // Whether releaseText showed when the settings panel opened.
  bool releaseTextActive = false;

  // Registers the instance, raises the loading cover, registers the panels and joins the
  // map's closed list when the map is due.
  void Awake() override;
  void Start() override;

  void DOMoneyTextPop();
  // Closes the loading cover; a fresh installation's first play hides the start upgrade
  // panel; runner missions hide the first-person bars.
  void OnLevelLoaded();
  // Shows the target health group, targeting element and reticle, writes the mission's
  // end-game header and readies the shooter's first shot.
  void OnEnteredEndGame();
  void OnFPSGameStarted() {}
  // Hides the target health group.
  void OnCompletePanelPresented();
  // Shows the start guide the map was hiding.
  void OnMapPanelClosed();
  // While a first-person game runs, the settings panel hides the aiming elements, health
  // bar and release prompt, and closing it restores them.
  void OnSettingsPanelOpened();
  void OnSettingsPanelClosed();
  // Shows or hides the air-force kill counter, showing "0"; the count itself stays.
  void OpenAirForceFixedKill(bool isOpen);
  // Flies one money icon (pool "MoneyImage") from the screen point of refPos to
  // MoneyHolder and then calls onComplete (may be empty). Flights overlap freely.
  void MoneyAnimation(const Transform* refPos, std::function<void()> onComplete);

  // What a player sees now, for scripted runs and tools: the visible texts of the display
  // and its panels by field name ("levelText", "rewardsTxt", "BGText", ...), and the names
  // of the visible panels ("completePanel", "failPanel", "mapPanel",
  // "generalBackgroundPanel").
  std::vector<std::pair<std::string, std::string>> VisibleTexts() const;
  std::vector<std::string> VisiblePanels() const;
};

}  // namespace salvo
