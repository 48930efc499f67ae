/*
 * Runs the gameplay canvas as a set of short reactions: other code calls in through the scene
 * instance, or a panel's event list calls back, and the method switches objects, writes texts or
 * starts tweens. Awake comes first, because it settles the instance and registers the panels that
 * Start and the later handlers use. It also raises the loading cover; OnLevelLoaded lowers it, and
 * while it is up OnEscape does nothing. Tweens carry the image or transform they change as their
 * target, which is how a later call finds and replaces a running one.
 */
#include "game/ui/CanvasManager.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Routine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/boat/FPSLevel.h"
#include "game/core/Extension.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Mission.h"
#include "game/core/MissionManager.h"
#include "game/core/MissionTypeUtil.h"
#include "game/services/Pool.h"
#include "game/strike/PlayerShooter.h"
#include "game/ui/EndGameTutorialPanel.h"
#include "game/ui/GeneralBackgroundPanel.h"
#include "game/ui/MainUpgradePanel.h"
#include "game/ui/MapPanel.h"
#include "game/ui/PlayButton.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/StartUpgradePanel.h"

namespace salvo {

namespace {
// Tests the object's own flag, not its parents': an element switched on under a hidden parent
// still counts as visible here. An empty reference counts as hidden.
bool Visible(const Ref<GameObject>& object) {
  return object && object->activeSelf();
}

// A content-set reference becomes its class's scene instance; an empty one is filled from
// the scene (hidden panels included).
template <class Panel>
void Register(Ref<Panel>& field) {
  // The field can still be empty afterwards if the scene has no such panel, so later code tests it
  // before use.
  if (field)
    Panel::SetInstance(field.get());
  else
    field = Ref<Panel>(Panel::Find());
}

// Without a GameManager the answer is false, which turns both settings handlers into no-ops.
bool FirstPersonGameRunning() {
  const GameManager* game = GameManager::Find();
  return game != nullptr && game->FPSGameStarted;
}

// A fade of an image's alpha (its colour kept), targeted at the image.
Tween FadeImage(Image* image, float alpha, float seconds) {
  // Having the image as target lets Tweens::Kill(image) and Tweens::IsTweening(image) find this
  // fade later.
  return DOFade(
      image, [image] { return image->color; }, [image](Color c) { image->color = c; }, alpha,
      seconds);
}

// Adds a listener that repeated calls must not add twice.
template <class C>
void ListOnce(Event<>& list, C* object, void (C::*method)()) {
  list.RemoveListener(object, method);
  list.AddListener(object, method);
}

// The screen width, in canvas units, the marker templates were drawn for.
constexpr float kMarkerDesignWidth = 720.f;
}  // namespace

void CanvasManager::Awake() {
  SceneDependentSingleton::Awake();
  // A second manager in the scene stops here, so it neither re-registers the panels nor adds its
  // own listeners.
  if (instance->get() != this)
    return;
  Extension::SetActive(whiteScreen, true);
  Register(failPanel);
  Register(completePanel);
  Register(generalBackgroundPanel);
  // The field holds the panel's object and not the component, so Register does not fit. The scene
  // is searched only when the field is empty; a set object without a MapPanel leaves map null.
  MapPanel* map = mapPanel ? mapPanel->GetComponent<MapPanel>() : MapPanel::Find();
  if (map != nullptr) {
    MapPanel::SetInstance(map);
    mapPanel = Ref<GameObject>(map->gameObject());
  }
  if (generalBackgroundPanel)
    generalBackgroundPanel->Initialize();
  // The guide is hidden only together with adding the listener that shows it again. With no map in
  // the scene neither happens, and the guide stays as it was.
  if (*MissionManager::shouldOpenMapPanel && MissionManager::GetMissionID() != 0 &&
      map != nullptr) {
    Extension::SetActive(guide, false);
    map->OnMapPanelClosed.AddListener(this, &CanvasManager::OnMapPanelClosed);
  }
  // Listened to whatever the mission type; the handlers themselves check whether a first-person
  // game is running.
  if (SettingsPanel* settings = SettingsPanel::Find()) {
    settings->OnSettingsPanelOpened.AddListener(this, &CanvasManager::OnSettingsPanelOpened);
    settings->OnSettingsPanelClosed.AddListener(this, &CanvasManager::OnSettingsPanelClosed);
  }
}

void CanvasManager::Start() {
  // The markers' height scale is the canvas's width in the director's units over the
  // width they were drawn for. The canvas's, not the screen's: a wide window's canvas is a
  // portrait column.
  const Canvas* canvas = GetComponent<Canvas>();
  // Without a Canvas on this object the screen width in pixels stands in for the canvas width.
  const float canvasUnits =
      canvas != nullptr ? canvas->rootFrame().size.x : static_cast<float>(Screen::width());
  // This scale is a divisor below, so zero or a negative value leaves the markers as they were.
  // Only y changes: a canvas 1080 wide with a scale of 0.5 gives 1080 / (0.5 * 720) = 3.
  const float scaleX = transform()->localScale().x;
  if (scaleX > 0.f)
    for (const Ref<RectTransform>& marker : {boatMarker, rocketMarker})
      if (marker) {
        Transform* t = marker->transform();
        const Vector3 scale = t->localScale();
        t->SetLocalScale(Vector3(scale.x, canvasUnits / (scaleX * kMarkerDesignWidth), scale.z));
      }
  if (missionImage)
    if (const MapPanel* map = MapPanel::Find())
      missionImage->sprite = map->MissionSprite(MissionManager::GetMissionID());
  // Mission ids count from 0 and titles from 1, so id 3 is passed on as 4. The id is widened
  // before the addition, so the sum cannot overflow an int.
  if (missionNumberText)
    missionNumberText->text =
        MapPanel::MissionTitle(static_cast<long long>(MissionManager::GetMissionID()) + 1);
  if (completePanel)
    completePanel->OnCompletePanelPresented.AddListener(this,
                                                        &CanvasManager::OnCompletePanelPresented);
}

void CanvasManager::DOMoneyTextPop() {
  // Counted before the check, so the number rises even when there is no counter to animate.
  ++moneyPops;
  if (!moneyCount)
    return;
  Transform* counter = moneyCount->transform();
  // Completes a punch still under way, so the counter is back at its resting scale before the next
  // one starts. Otherwise quick payouts would punch from a partly swollen scale and leave the
  // counter at the wrong size.
  Tweens::Kill(counter, true);
  DOPunchScale(counter, Vector3(moneyPopScale, moneyPopScale, 0.f), moneyPopSeconds, 1);
}

void CanvasManager::OnLevelLoaded() {
  Extension::SetActive(whiteScreen, false);
  const MissionManager* missions = MissionManager::Find();
  if (LevelManager::GetLevelID() == 0 && missions != nullptr && missions->currentMissionIndex == 0)
    if (StartUpgradePanel* upgrades = StartUpgradePanel::Find())
      upgrades->gameObject()->SetActive(false);
  // With no manager or no current mission the first-person bars are left as they are.
  const Mission* mission = missions != nullptr ? missions->currentMission.get() : nullptr;
  if (mission != nullptr && MissionTypeUtil::IsRunnerMission(mission->missionType)) {
    Extension::SetActive(healthUiParent, false);
    Extension::SetActive(rocketUiParent, false);
  }
}

void CanvasManager::Update() {
  if (Input::GetKeyDown(KeyCode::kEscape))
    OnEscape();
}

// One press does one thing: the first case that applies returns, so closing settings does not also
// close the map beneath, and settings open only when nothing else was showing.
void CanvasManager::OnEscape() {
  if (Visible(whiteScreen))
    return;
  SettingsPanel* settings = SettingsPanel::Find();
  if (settings != nullptr && settings->gameObject()->activeSelf()) {
    settings->gameObject()->SetActive(false);
    return;
  }
  // The search includes inactive objects, so finding the panel does not mean it is open; the
  // active flag decides.
  MainUpgradePanel* upgrades = Scene::Current().FindObjectOfType<MainUpgradePanel>(true);
  const bool upgradeView = upgrades != nullptr && upgrades->gameObject()->activeSelf();
  if (upgradeView || Visible(mapPanel)) {
    // The play tab goes back from the upgrade view, or closes the map in the play view.
    if (PlayButton* play = Scene::Current().FindObjectOfType<PlayButton>(true))
      play->PlayButtonClickEvent();
    else if (upgradeView)
      upgrades->gameObject()->SetActive(false);
    else
      Extension::SetActive(mapPanel, false);
    return;
  }
  if (settings != nullptr)
    settings->gameObject()->SetActive(true);
}

// Leaves the target health group up after the strike; OnCompletePanelPresented takes that down.
void CanvasManager::OnStrikeCompleted() {
  Extension::SetActive(targetObject, false);
  Extension::SetActive(targetUi, false);
}

void CanvasManager::OnEnteredEndGame() {
  Extension::SetActive(battleShipUI, true);
  Extension::SetActive(targetUi, true);
  if (PlayerShooter* shooter = PlayerShooter::Find())
    shooter->SetShootTimer(shooter->shootPeriod);
  Extension::SetActive(targetObject, true);
  // Read at this moment rather than kept from the start, so a header that _3DButtonListener::Start
  // gave the mission is the one shown.
  const Mission* mission = Mission::Find();
  if (EndGameGameHeader && mission != nullptr)
    EndGameGameHeader->text = mission->EndGameHeader;
}

void CanvasManager::OnCompletePanelPresented() {
  Extension::SetActive(battleShipUI, false);
}

void CanvasManager::OnMapPanelClosed() {
  Extension::SetActive(guide, true);
}

void CanvasManager::OnSettingsPanelOpened() {
  if (!FirstPersonGameRunning())
    return;
  // Has to be read before the loop below, which may hide the prompt.
  releaseTextActive = Visible(releaseText);
  // An element that is already hidden is not listed, so closing the panel cannot switch on
  // something the game had turned off.
  for (const Ref<GameObject>& element : {targetObject, healthUiParent, target, releaseText})
    if (Visible(element)) {
      element->SetActive(false);
      hiddenBySettings_.push_back(element);
    }
}

void CanvasManager::OnSettingsPanelClosed() {
  if (!FirstPersonGameRunning())
    return;
  // Only what the panel hid comes back: a sniper level's reticle stays hidden.
  for (const Ref<GameObject>& element : hiddenBySettings_)
    Extension::SetActive(element, true);
  // Emptied so that the next opening starts a fresh list and old entries are not shown again.
  hiddenBySettings_.clear();
}

void CanvasManager::OnFPSGameStarted() {
  // The tutorial takes precedence: a level flagged both tutorial and parachute gets no look-up
  // hint. With no FPSLevel there is no hint, but the reticle still shows.
  const FPSLevel* level = FPSLevel::Find();
  if (level != nullptr && level->isTutorialLevel)
    Extension::SetActive(FpsTutorial, true);
  else if (level != nullptr && level->isParachuteLevel)
    StartCoroutine(LookUpTutorial());
  if (level == nullptr || !level->isAwpLevel)
    Extension::SetActive(targetObject, true);
  Extension::SetActive(healthUiParent, true);
  Extension::SetActive(rocketUiParent, true);
  Extension::SetActive(releaseText, false);
  if (EndGameTutorialPanel* tutorial = EndGameTutorialPanel::Find())
    Extension::SetActive(tutorial->hand, false);
  // Listed once however often the game starts.
  if (completePanel)
    ListOnce(completePanel->OnCompletePanelPresented, this, &CanvasManager::HideFirstPersonBars);
  if (failPanel)
    ListOnce(failPanel->OnFailPanelPresented, this, &CanvasManager::HideFirstPersonBars);
}

void CanvasManager::HideFirstPersonBars() {
  Extension::SetActive(healthUiParent, false);
  Extension::SetActive(rocketUiParent, false);
  Extension::SetActive(releaseText, false);
}

void CanvasManager::OnHealthChange(float healthLerped) {
  // Seconds the health bar takes to reach the new fraction.
  constexpr float kFillSeconds = 0.4f;
  if (Image* bar = healthUi.get()) {
    // Drops the previous fill where it stands, so the new one runs on from the shown value and two
    // tweens do not write the same bar.
    Tweens::Kill(bar);
    DOFillAmount(
        bar, [bar] { return bar->fillAmount(); }, [bar](float v) { bar->SetFillAmount(v); },
        healthLerped, kFillSeconds);
  }
  // The flag makes a start or stop happen once per crossing. Going 0.8, 0.4, 0.3, 0.5, 0.6, the
  // pulse starts at 0.4, runs on through 0.3 and 0.5, and stops at 0.6.
  if (healthLerped > 0.5f && bloodAnimActive)
    StopBloodAnim();
  else if (healthLerped < 0.5f && !bloodAnimActive)
    DOBloodAnim();
}

void CanvasManager::OnSoldierHit(float health) {
  Image* blood = bloodImage.get();
  // The sequence below has the image as its target, so it counts as tweening too. With the default
  // times a flash lasts 0.1 + 0.3 = 0.4 s, and hits within it add nothing.
  if (health <= 0.5f || blood == nullptr || Tweens::IsTweening(blood))
    return;
  Sequence::Create()
      .Append(FadeBlood(1.f, riseTimeHit, riseEaseHit))
      .Append(FadeBlood(0.f, dropTimeHit, dropEaseHit))
      .SetTarget(blood);
}

// Needs bloodImage to be set; the callers check it first.
Tween CanvasManager::FadeBlood(float alpha, float seconds, Ease::Type ease) {
  return FadeImage(bloodImage.get(), alpha, seconds).SetEase(ease);
}

void CanvasManager::DOBloodAnim() {
  // Set even without a vignette image, so OnHealthChange does not call this again on each further
  // loss of health.
  bloodAnimActive = true;
  if (Image* blood = bloodImage.get()) {
    // A hit flash may still be running. It is dropped and the alpha put to 0, because the loop
    // rises from 0 and falls back to 0; another starting alpha would make a jump at the repeat.
    Tweens::Kill(blood);
    blood->color = Color(1.f, 1.f, 1.f, 0.f);
    bloodAnimSequence = Sequence::Create();
    bloodAnimSequence.Append(FadeBlood(1.f, riseTime, riseEase))
        .Append(FadeBlood(0.f, dropTime, dropEase))
        .SetTarget(blood)
        .SetLoops(-1);
  }
  if (failPanel)
    ListOnce(failPanel->OnFailPanelPresented, this, &CanvasManager::StopBloodAnim);
}

void CanvasManager::StopBloodAnim() {
  bloodAnimActive = false;
  // The endless loop has to go before the fade, or both would write the alpha. Killing it leaves
  // the vignette at its current alpha, and the fade to 0 runs from there.
  bloodAnimSequence.Kill();
  if (bloodImage)
    FadeBlood(0.f, dropTime, dropEase);
  // Takes back the listing DOBloodAnim made, also when the call came from that same list.
  if (failPanel)
    failPanel->OnFailPanelPresented.RemoveListener(this, &CanvasManager::StopBloodAnim);
}

void CanvasManager::OnUpdateRocketUI(float value) {
  if (rocketFill)
    rocketFill->SetFillAmount(value);
}

void CanvasManager::EnableReleaseText(bool value) {
  Extension::SetActive(releaseText, value);
}

void CanvasManager::EnableFireRateImg() {
  // Where the icon rises to (canvas units above the centre), in seconds; its pulse.
  constexpr float kRiseY = 300.f, kRiseSeconds = 3.f, kPulseScale = 0.5f, kPulseSeconds = 1.f;
  GameObject* icon = fireRateImg.get();
  RectTransform* rect = icon != nullptr ? icon->GetComponent<RectTransform>() : nullptr;
  if (rect == nullptr)
    return;
  icon->SetActive(true);
  Transform* t = icon->transform();
  // The pulse starts from nothing: it grows to 0.5 in one second and shrinks to 0 in the next. The
  // rise takes 3 s, so for its last second the icon has no size.
  t->SetLocalScale(Vector3(0.f));
  // Interface elements are placed by anchoredPosition, the canvas's local position.
  Tween rise = Tweens::To(
      rect, [rect] { return rect->anchoredPosition.y; },
      [rect](float y) { rect->anchoredPosition.y = y; }, kRiseY, kRiseSeconds);
  // The completion runs seconds later, so it holds a Ref and not the raw icon pointer.
  Ref<GameObject> shown(icon);
  fireRateSeq = Sequence::Create();
  fireRateSeq.Append(rise)
      .Join(DOScale(t, kPulseScale, kPulseSeconds).SetLoops(2, LoopType::kYoyo))
      .SetTarget(t)
      .OnComplete([shown] { Extension::SetActive(shown, false); });
}

void CanvasManager::UpdateAwpUI() {
  // Seconds of the scope's fades and the surround's alpha.
  constexpr float kFadeSeconds = 0.1f, kSurroundAlpha = 0.75f;
  Image* surround = AwpBgImg.get();
  Image* cross = AwpCrossImg.get();
  for (Image* image : {surround, cross})
    if (image != nullptr) {
      // When showing, the object is switched on before its fade starts. When hiding, it stays on
      // until the fades have been set up below.
      if (isAwpUIActive)
        image->gameObject()->SetActive(true);
      // Stops what an earlier call started, so quick toggling of the scope does not leave a fade
      // in and a fade out competing for one alpha.
      Tweens::Kill(image->transform());
      Tweens::Kill(image);
    }
  if (surround != nullptr)
    FadeImage(surround, isAwpUIActive ? kSurroundAlpha : 0.f, kFadeSeconds);
  if (cross != nullptr)
    FadeImage(cross, isAwpUIActive ? 1.f : 0.f, kFadeSeconds);
  // Hides the objects within this call, without waiting for the fades to 0 started above.
  if (!isAwpUIActive)
    for (Image* image : {surround, cross})
      if (image != nullptr)
        image->gameObject()->SetActive(false);
}

// Only the text goes back to 0. After 3 kills, reopening shows 0 and the next kill writes 4.
void CanvasManager::OpenAirForceFixedKill(bool isOpen) {
  Extension::SetActive(airForceFixedKill, isOpen);
  if (airForceFixedKillCountText)
    airForceFixedKillCountText->text = std::to_string(0);
}

void CanvasManager::SetAirForceKillCount(int /*ignored*/) {
  ++_airForceKillCount;
  const std::string count = std::to_string(_airForceKillCount);
  if (airForceFixedKillCountText)
    airForceFixedKillCountText->text = count;
  if (airForceFloatKillCountText)
    airForceFloatKillCountText->text = "x" + count;
}

void CanvasManager::AirForceKillUIAnim() {
  // Seconds of the pop, the stay and the shrink; the badge's spread in canvas units and
  // its tilt in degrees.
  constexpr float kPopSeconds = 0.2f, kStaySeconds = 1.f, kShrinkSeconds = 0.3f;
  GameObject* badge = airForceFloatKill.get();
  if (badge == nullptr)
    return;
  Transform* t = badge->transform();
  const float x = static_cast<float>(Random::Range(-150, 150));
  const float y = static_cast<float>(Random::Range(-200, -100));
  if (RectTransform* rect = badge->GetComponent<RectTransform>())
    rect->anchoredPosition = Vector2(x, y);
  else
    t->SetLocalPosition(Vector3(x, y, 0.f));
  // The canvas draws elements upright; the tilt is kept on the transform for what reads it.
  t->SetLocalEulerAngles(Vector3(0.f, 0.f, static_cast<float>(Random::Range(-30, 30))));
  // A new kill replaces the pop before it, whose shrink would cut the new one short.
  Tweens::Kill(t);
  // The badge is up for 0.2 + 1 + 0.3 = 1.5 s in total. The transform is set as the sequence's
  // target so that the Kill above finds it on the next kill.
  Sequence::Create()
      .Append(DOScale(t, Vector3(1.f, 1.f, 0.f), kPopSeconds).SetEase(Ease::kOutBounce))
      .AppendInterval(kStaySeconds)
      .Append(DOScale(t, Vector3(0.f), kShrinkSeconds).SetEase(Ease::kOutBounce))
      .SetTarget(t);
}

// Runs as a coroutine: the hint shows at once, the wait hands control back to the game, and the
// last line runs when it ends.
Routine CanvasManager::LookUpTutorial() {
  // Seconds the look-up hint stays.
  constexpr float kHintSeconds = 4.f;
  Extension::SetActive(LookUpText, true);
  co_await WaitForSeconds(kHintSeconds);
  Extension::SetActive(LookUpText, false);
}

void CanvasManager::MoneyAnimation(const Transform* refPos, std::function<void()> onComplete) {
  // Seconds of each half of the flight, and its first sideways hop in canvas units.
  constexpr float kMinSeconds = 0.3f, kMaxSeconds = 0.6f, kHop = 70.f;
  Pool* pool = Pool::Find();
  Camera* camera = Camera::main();
  GameObject* icon = pool != nullptr && refPos != nullptr ? pool->Get("MoneyImage") : nullptr;
  RectTransform* rect = icon != nullptr ? icon->GetComponent<RectTransform>() : nullptr;
  if (rect == nullptr || camera == nullptr) {
    // An icon already taken from the pool goes back when it cannot fly. The pool is not null here,
    // since the icon came from it.
    if (icon != nullptr)
      pool->SendBack(icon);
    // Called even though nothing flew, so whatever the caller ties to the landing still happens.
    if (onComplete)
      onComplete();
    return;
  }
  // The false argument keeps the icon's local values under the new parent instead of preserving
  // its world placement.
  icon->transform()->SetParent(transform(), false);
  const Vector3 screen = camera->WorldToScreenPoint(refPos->position());
  rect->SetScreenPosition(Vector2(screen.x, screen.y));
  const float seconds = Random::Range(kMinSeconds, kMaxSeconds);
  const Canvas* canvas = GetComponentInParent<Canvas>();
  // Screen positions are in pixels while the hop is in canvas units, so the hop is scaled: at a
  // factor of 1.5 the largest hop per axis is 70 * 1.5 = 105 pixels.
  const float pixels = canvas != nullptr ? canvas->scaleFactor() : 1.f;
  const Vector2 hop(Random::Range(-kHop, kHop), Random::Range(-kHop, kHop));
  auto get = [rect] { return Vector3(rect->screenPosition(), 0.f); };
  auto set = [rect](Vector3 p) { rect->SetScreenPosition(Vector2(p.x, p.y)); };
  // The callbacks capture copies and not this manager. The rect is a raw pointer, so this Ref is
  // tested before the second half touches it.
  Ref<GameObject> flying(icon);
  Ref<RectTransform> holder = MoneyHolder;
  // Both halves take the same random time, so a whole flight lasts between 0.6 and 1.2 s.
  Tweens::To(rect, get, set, get() + Vector3(hop * pixels, 0.f), seconds)
      .OnComplete([rect, get, set, seconds, flying, holder, onComplete] {
        if (!flying)
          return;
        // The landing point is read when the second half begins and not followed afterwards.
        // Without a holder the icon flies to screen point (0, 0).
        const Vector2 end = holder ? holder->screenPosition() : Vector2(0.f);
        Tweens::To(rect, get, set, Vector3(end, 0.f), seconds)
            .SetEase(Ease::kOutSine)
            .OnComplete([flying, onComplete] {
              // The pool is looked up again at landing, since the one that supplied the icon may
              // be gone by then.
              if (Pool* icons = Pool::Find(); flying && icons != nullptr)
                icons->SendBack(flying.get());
              if (onComplete)
                onComplete();
            });
      });
}

std::vector<std::pair<std::string, std::string>> CanvasManager::VisibleTexts() const {
  std::vector<std::pair<std::string, std::string>> texts;
  // Leaves out empty references and texts that are disabled or under a hidden parent, so a missing
  // name means the text is not showing.
  auto add = [&texts](std::string name, const Ref<Text>& text) {
    if (text && text->isActiveAndEnabled())
      texts.emplace_back(std::move(name), text->text);
  };
  add("moneyCount", moneyCount);
  add("levelText", levelText);
  add("nextLevelText", nextLevelText);
  add("EndGameGameHeader", EndGameGameHeader);
  add("airForceFixedKillCountText", airForceFixedKillCountText);
  if (generalBackgroundPanel)
    add("BGText", generalBackgroundPanel->BGText);
  // The casts give both pointers one type, which the braced list needs. The two panels use the
  // same names, so a name can occur twice if both are showing.
  for (const ResultPanel* panel : {static_cast<const ResultPanel*>(completePanel.get()),
                                   static_cast<const ResultPanel*>(failPanel.get())})
    if (panel != nullptr) {
      add("missileTxt", panel->missileTxt);
      add("rewardsTxt", panel->rewardsTxt);
      add("missileCountTxt", panel->missileCountTxt);
      add("killsTxt", panel->killsTxt);
    }
  if (const MapPanel* map = MapPanel::Find()) {
    add("missionHeaderTxt", map->missionHeaderTxt);
    // One per card, left to right: missionText0, missionText1, ...
    for (std::size_t i = 0; i < map->mapButtons.size(); ++i)
      if (const MapButton* card = map->mapButtons[i].get())
        add("missionText" + std::to_string(i), card->missionText);
  }
  return texts;
}

std::vector<std::string> CanvasManager::VisiblePanels() const {
  std::vector<std::string> panels;
  // Checks the whole parent chain, unlike Visible above, so an active panel under a hidden parent
  // is not reported.
  auto add = [&panels](const char* name, const Component* panel) {
    if (panel != nullptr && panel->gameObject()->activeInHierarchy())
      panels.emplace_back(name);
  };
  add("generalBackgroundPanel", generalBackgroundPanel.get());
  add("completePanel", completePanel.get());
  add("failPanel", failPanel.get());
  add("mapPanel", MapPanel::Find());
  // The panels other builders make, found whether or not they have shown yet.
  const Scene& scene = Scene::Current();
  add("startUpgradePanel", scene.FindObjectOfType<StartUpgradePanel>(true));
  add("mainUpgradePanel", scene.FindObjectOfType<MainUpgradePanel>(true));
  add("settingsPanel", scene.FindObjectOfType<SettingsPanel>(true));
  return panels;
}

}  // namespace salvo
