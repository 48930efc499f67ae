/*
 * Casts a ray through the screen centre after each frame's updates and colours the reticle by the
 * result. A timer grows while the finger holds over nothing and falls to zero on release, on a
 * target or outside the strike. Show applies both results to the images and the hint.
 */
#include "game/strike/Crosshair.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameLayers.h"
#include "game/core/GameManager.h"
#include "game/strike/_3DButton.h"

namespace salvo {

void Crosshair::OnEnable() {
  heldOverNothing_ = 0.f;
  Show(false, false);
}

bool Crosshair::TargetUnderCentre() const {
  CameraManager* cameras = CameraManager::Find();
  if (cameras == nullptr || !cameras->mainCam)
    return false;
  const Vector2 centre(static_cast<float>(Screen::width() / 2),
                       static_cast<float>(Screen::height() / 2));
  RaycastHit hit;
  if (!Physics::Raycast(cameras->mainCam->ScreenPointToRay(Vector3(centre, 0.f)), hit, range,
                        1u << GameLayers::k3DButton))
    return false;
  // A hit collider is not enough: a button that is disabled or inactive counts as no target.
  const _3DButton* button = hit.collider->gameObject()->GetComponent<_3DButton>();
  return button != nullptr && button->isActiveAndEnabled();
}

void Crosshair::LateUpdate() {
  const GameManager* game = GameManager::Find();
  const bool striking = game != nullptr && game->startedEndGame && !game->FPSGameStarted &&
                        !game->failed && !game->runnerCompleted;
  if (!striking) {
    heldOverNothing_ = 0.f;
    Show(false, false);
    return;
  }
  const bool on = TargetUnderCentre();
  // Unscaled time keeps the delay the same in slow motion. At 0.1 s a frame the hint appears on
  // the third frame, at 0.3 s.
  if (Input::GetMouseButton(0) && !on)
    heldOverNothing_ += Time::unscaledDeltaTime();
  else
    heldOverNothing_ = 0.f;
  Show(on, heldOverNothing_ >= hintDelay);
}

void Crosshair::Show(bool onTarget, bool showHint) {
  onTarget_ = onTarget;
  for (const Ref<Image>& arm : arms)
    if (arm)
      arm->color = onTarget ? targetColor : idleColor;
  if (hint && hint->activeSelf() != showHint)
    hint->SetActive(showHint);
}

}  // namespace salvo
