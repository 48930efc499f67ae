#pragma once
// The heads-up display of the gameplay scene and the director of its canvas: the money
// counter and its pop, the loading cover and bar, the level numbers, the start guide, the
// target's health group and end-game header, the reticle, the money icon flights, the
// first-person elements of boat missions (health and rocket bars, release prompt, damage
// vignette and its low-health pulse, sniper scope, fire-rate icon, kill counters, tutorial
// hints, screen marker templates), and the references to the result, map and background
// panels, which it registers as their scenes' instances at creation (they start hidden).
// Other subsystems show, hide and write its elements directly through the instance.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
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
  // "MISSION 04": the current mission's number as the map writes it (the level discs count
  // the plays of the mission). Optional.
  Ref<Text> missionNumberText;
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
  // The first-person player's health bar (fill: health fraction) and rocket readiness bar
  // (fill: rocket timer / rocket period, written by the player each frame).
  Ref<GameObject> healthUiParent;
  Ref<Image> healthUi;
  Ref<GameObject> rocketUiParent;
  Ref<Image> rocketFill;
  // The first-person release prompt.
  Ref<GameObject> releaseText;
  // The fire-rate bonus icon that rises and pulses.
  Ref<GameObject> fireRateImg;
  // The full-screen damage vignette of first-person games; its parent is hidden when one
  // is completed.
  Ref<Image> bloodImage;
  // The looping low-health pulse of the vignette: fade in, then out (seconds).
  Ease::Type riseEase = Ease::kInOutSine;
  float riseTime = 0.5f;
  Ease::Type dropEase = Ease::kInOutSine;
  float dropTime = 0.5f;
  // The single flash of a hit above half health (seconds).
  Ease::Type riseEaseHit = Ease::kOutQuad;
  float riseTimeHit = 0.1f;
  Ease::Type dropEaseHit = Ease::kInQuad;
  float dropTimeHit = 0.3f;
  // Screen marker templates that boats and rockets copy onto the canvas (hidden); start
  // sets their height scale to the canvas width over 720 units (1.5 on 1080 × 1920).
  Ref<RectTransform> boatMarker;
  Ref<RectTransform> rocketMarker;
  // True while the low-health pulse loops.
  bool bloodAnimActive = false;
  // The kill counter of air-force levels and its digits.
  Ref<GameObject> airForceFixedKill;
  Ref<Text> airForceFixedKillCountText;
  // The kill badge ("x" and the count) that pops at a random spot on each kill.
  Ref<GameObject> airForceFloatKill;
  Ref<Text> airForceFloatKillCountText;
  // The first-person tutorial, and the look-up hint of parachute levels.
  Ref<GameObject> FpsTutorial;
  Ref<GameObject> LookUpText;
  // The sniper scope's dark surround and cross-hair.
  Ref<Image> AwpBgImg;
  Ref<Image> AwpCrossImg;
  // Set by the caller before UpdateAwpUI: whether the scope is to show.
  bool isAwpUIActive = false;
  // The running sequences of the fire-rate icon and of the low-health pulse.
  Sequence fireRateSeq;
  Sequence bloodAnimSequence;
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
  // Escape (a desktop's Esc, a phone's back button): OnEscape.
  void Update() override;

  void DOMoneyTextPop();
  // Closes the loading cover; a fresh installation's first play hides the start upgrade
  // panel; runner missions hide the first-person bars.
  void OnLevelLoaded();
  // Shows the target health group, targeting element and reticle, writes the mission's
  // end-game header and readies the shooter's first shot.
  void OnEnteredEndGame();
  // The strike is over (the target is gone or the missiles are spent): hides the reticle
  // and the "HOLD TO FIRE" prompt, which nothing is left to answer.
  void OnStrikeCompleted();
  // Closes the panel on top (settings; else the upgrade view or the map, as the play tab
  // does) or, with none open, opens settings as the gear does. Nothing while loading.
  void OnEscape();
  // Boat missions: the level's tutorial or look-up hint, the reticle (not on sniper
  // levels), the health and rocket bars; hides the release prompt and the upgrade hint hand;
  // the complete and fail panels hide the bars and the prompt again when presented.
  void OnFPSGameStarted();
  // Hides the target health group.
  void OnCompletePanelPresented();
  // Shows the start guide the map was hiding.
  void OnMapPanelClosed();
  // While a first-person game runs, the settings panel hides the aiming elements, health
  // bar and release prompt, and closing it shows again those of them it hid.
  void OnSettingsPanelOpened();
  void OnSettingsPanelClosed();
  // healthLerped: health / maximum health, 0..1. Tweens the health bar to it (0.4 s);
  // below 0.5 starts the low-health pulse, above 0.5 stops it (exactly 0.5: neither).
  void OnHealthChange(float healthLerped);
  // After OnHealthChange on damage: above half health, one flash of the vignette unless a
  // fade of it is already running.
  void OnSoldierHit(float health);
  // Start and stop of the low-health pulse; the fail panel's presented list stops it.
  void DOBloodAnim();
  void StopBloodAnim();
  void OnUpdateRocketUI(float value);
  void EnableReleaseText(bool value);
  // Shows the fire-rate icon: it rises to local y 300 over 3 s while its scale pulses to
  // 0.5 and back, then hides. A new call starts another sequence beside a running one.
  void EnableFireRateImg();
  // Fades the sniper scope in (surround to alpha 0.75, cross-hair to 1, 0.1 s) when
  // isAwpUIActive, else hides it at once.
  void UpdateAwpUI();
  // Shows or hides the air-force kill counter, showing "0"; the count itself stays.
  void OpenAirForceFixedKill(bool isOpen);
  // Air-force kills. Writing ignores the value and adds exactly one (callers write
  // airForceKillCount() + 1), then writes the fixed counter ("3") and the badge ("x3").
  int airForceKillCount() const { return _airForceKillCount; }
  void SetAirForceKillCount(int ignored);
  // Pops the kill badge at a random spot below the centre, tilted up to 30 degrees.
  void AirForceKillUIAnim();
  // Shows the look-up hint for 4 s.
  Routine LookUpTutorial();
  // Flies one money icon (pool "MoneyImage") from the screen point of refPos to
  // MoneyHolder and then calls onComplete (may be empty). Flights overlap freely.
  void MoneyAnimation(const Transform* refPos, std::function<void()> onComplete);

  // What a player sees now, for scripted runs and tools: the visible texts of the display
  // and its panels by field name ("levelText", "rewardsTxt", "BGText", ...), and the names
  // of the visible panels ("completePanel", "failPanel", "mapPanel",
  // "generalBackgroundPanel", "startUpgradePanel", "mainUpgradePanel", "settingsPanel").
  std::vector<std::pair<std::string, std::string>> VisibleTexts() const;
  std::vector<std::string> VisiblePanels() const;

 private:
  // What the complete and fail panels hide in first-person games.
  void HideFirstPersonBars();
  // One fade of the vignette's alpha.
  Tween FadeBlood(float alpha, float seconds, Ease::Type ease);

  int _airForceKillCount = 0;
  // The elements the open settings panel hid.
  std::vector<Ref<GameObject>> hiddenBySettings_;
};

}  // namespace salvo
