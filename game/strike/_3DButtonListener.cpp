/*
 * Turns the held pointer into presses for the shooter and keeps the list of ships that decides
 * when the strike is over. Update closes a finished strike, advances the shot timer, then casts a
 * ray through the screen centre: a miss goes straight to the shooter, a button raises its own
 * event, which leads there too. CollectTargets has to run first, because the destroyed test, the
 * health bar and the filter on sunk ships all read battleships, and an empty list counts as all
 * destroyed.
 */
#include "game/strike/_3DButtonListener.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameLayers.h"
#include "game/core/GameManager.h"
#include "game/core/Mission.h"
#include "game/strike/PlayerShooter.h"
#include "game/strike/StrikeSlowMotion.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/DestroyedBanner.h"

namespace salvo {

void _3DButtonListener::Awake() {
  SceneDependentSingleton::Awake();
  centerPos =
      Vector2(static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2));
}

void _3DButtonListener::Start() {
  if (Mission* mission = Mission::Find(); mission != nullptr && !endGameHeader.empty())
    mission->EndGameHeader = endGameHeader;
}

void _3DButtonListener::OnEnable() {
  BattleshipBase::OnShipDestroyedStatic->AddListener(this, &_3DButtonListener::OnDestroyedShip);
}

void _3DButtonListener::OnDisable() {
  // The event is static and outlives this component, so a subscription left behind would call into
  // a dead listener.
  BattleshipBase::OnShipDestroyedStatic->RemoveListener(this, &_3DButtonListener::OnDestroyedShip);
}

void _3DButtonListener::CollectTargets() {
  // Emptied first, so collecting again gives no duplicates.
  _3DButtons.clear();
  for (_3DButton* button : gameObject()->GetComponentsInChildren<_3DButton>(true))
    _3DButtons.emplace_back(button);
  battleships.clear();
  for (BattleshipBase* ship : gameObject()->GetComponentsInChildren<BattleshipBase>(true)) {
    // Set before the ship is added, so the index equals its place in the list, from 0.
    ship->battleshipIndex = static_cast<int>(battleships.size());
    battleships.emplace_back(ship);
  }
  endGamer = GetComponent<EndGamer>();
}

bool _3DButtonListener::destroyedAllShips() const {
  // A ship whose object is gone counts as destroyed; otherwise it would hold the strike open.
  return std::all_of(battleships.begin(), battleships.end(),
                     [](const Ref<BattleshipBase>& ship) { return !ship || ship->destroyedShip; });
}

Image* _3DButtonListener::battleShipHealthUI() const {
  const CanvasManager* canvas = CanvasManager::Find();
  return canvas != nullptr ? canvas->battleShipHealthUI.get() : nullptr;
}

// Null has two meanings, and hitSomething separates them: false for empty sky, true for a collider
// that carries no button.
_3DButton* _3DButtonListener::ButtonUnderCrosshair(bool& hitSomething) const {
  hitSomething = false;
  CameraManager* cameras = CameraManager::Find();
  if (cameras == nullptr || !cameras->mainCam)
    return nullptr;
  const Ray ray = cameras->mainCam->ScreenPointToRay(Vector3(centerPos, 0.f));
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit, hitRange, 1u << GameLayers::k3DButton))
    return nullptr;
  hitSomething = true;
  auto* button = hit.collider->gameObject()->GetComponent<_3DButton>();
  if (button != nullptr)
    button->hitPoint = hit.point;
  return button;
}

void _3DButtonListener::Update() {
  const GameManager* game = GameManager::Find();
  PlayerShooter* shooter = PlayerShooter::Find();
  if (game == nullptr || !game->startedEndGame || shooter == nullptr)
    return;
  // Ships destroyed before the strike opened (stored keys, a stored state no volley can
  // reach) raise nothing the listener hears: with none left the strike completes here.
  if (destroyedAllShips()) {
    shooter->CompleteEndGame();
    return;
  }
  // Advanced before the input is read, so this frame's time counts for this frame's press. It is
  // game time, so slow motion slows the rate of fire as well.
  shooter->SetShootTimer(shooter->shootTimer() + Time::deltaTime());
  bool hitSomething = false;
  // True for as long as the pointer is held, so holding it keeps firing at the pace the shooter
  // accepts.
  if (Input::GetMouseButton(0)) {
    _3DButton* button = ButtonUnderCrosshair(hitSomething);
    if (!hitSomething) {
      LogDebug("last pressed null");
      lastPressedButton = nullptr;
      CameraManager* cameras = CameraManager::Find();
      const Transform* view = cameras != nullptr ? cameras->transform() : transform();
      // No missile leaves for this, but the shooter restarts its period.
      shooter->OnButtonPressed(nullptr, view->position() + view->forward() * hitRange);
      return;
    }
    // A collider without a button neither fires nor restarts the period.
    if (button == nullptr) {
      lastPressedButton = nullptr;
      LogDebug("last pressed null with object");
      return;
    }
    lastPressedButton = button;
    LogDebug("last pressed non null with object: " + button->gameObject()->name());
    button->OnButtonPressed.Invoke();
  } else if (Input::GetMouseButtonUp(0)) {
    _3DButton* button = ButtonUnderCrosshair(hitSomething);
    // A click needs the release to fall on the button pressed in the last held frame; sliding off
    // it cancels the click.
    if (button != nullptr && button == lastPressedButton.get()) {
      const bool known =
          std::any_of(_3DButtons.begin(), _3DButtons.end(),
                      [button](const Ref<_3DButton>& b) { return b.get() == button; });
      if (known)
        button->OnButtonClicked.Invoke();
    }
  } else {
    // With the pointer neither held nor just released, an old press must not pair with a later
    // release.
    lastPressedButton = nullptr;
  }
}

void _3DButtonListener::OnHealthUpdated() {
  // Ships of 10 and 30 points with 5 and 15 left give 20 / 40, a bar half full. The sums are whole
  // numbers, so without the casts the division would give 0 until nothing is missing.
  int total = 0, remaining = 0;
  for (const Ref<BattleshipBase>& ship : battleships) {
    if (ship && ship->CountsTowardHealthBar()) {
      total += ship->MaxDamageCount();
      remaining += ship->RemainingDamage();
    }
  }
  // With no ship counting the bar stays empty (0 / 0 has no answer).
  const float fill = total > 0 ? static_cast<float>(remaining) / static_cast<float>(total) : 0.f;
  if (Image* bar = battleShipHealthUI())
    Tweens::To(
        bar, [bar] { return bar->fillAmount(); }, [bar](float v) { bar->SetFillAmount(v); }, fill,
        kHealthBarSeconds);
  // Told even when there is no bar to move.
  if (endGamer)
    endGamer->OnHealthUpdated();
}

void _3DButtonListener::OnDestroyedShip(BattleshipBase* ship) {
  // Only ships of this target, while it can be struck: a wreck's word and, for the last
  // one, a moment of slow motion.
  const bool ours = std::any_of(battleships.begin(), battleships.end(),
                                [ship](const Ref<BattleshipBase>& s) { return s.get() == ship; });
  // Once completion has been requested, ships that still sink get neither banner nor slow motion.
  const bool striking =
      PlayerShooter::Find() != nullptr && !PlayerShooter::Find()->completeRequested;
  if (ours && striking)
    DestroyedBanner::Show();
  if (destroyedAllShips())
    if (PlayerShooter* shooter = PlayerShooter::Find()) {
      // Tested before the call to CompleteEndGame below, which sets this very flag.
      if (ours && !shooter->completeRequested)
        if (StrikeSlowMotion* slow = shooter->GetComponent<StrikeSlowMotion>())
          slow->Begin();
      shooter->CompleteEndGame();
    }
}

}  // namespace salvo
