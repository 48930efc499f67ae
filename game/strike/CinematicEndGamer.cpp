/*
 * Plays a one-time camera move for a mission in two steps. The player's end-reached event moves
 * the focus to the chosen point, stores the mission's key and raises needZoom; OnEnteredEndGame
 * zooms only when needZoom is up, so the event has to come first. Zoom in, hold and zoom back run
 * as chained tweens, and the cached focus position and field of view carry the starting values
 * across them.
 */
#include "game/strike/CinematicEndGamer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Shortcuts.h"
#include "game/camera/CameraManager.h"
#include "game/camera/_3DCameraPoser.h"
#include "game/core/MissionManager.h"
#include "game/run/PlayerManager.h"
#include "game/ui/CanvasManager.h"

namespace salvo {

namespace {
void ShowTargetObject(bool shown) {
  if (CanvasManager* canvas = CanvasManager::Find())
    if (canvas->targetObject)
      canvas->targetObject->SetActive(shown);
}
}  // namespace

Transform* CinematicEndGamer::cameraFocus() const {
  _3DCameraPoser* poser = _3DCameraPoser::Find();
  return poser != nullptr && poser->PoseBoundsCollider ? poser->PoseBoundsCollider->transform()
                                                       : nullptr;
}

std::string CinematicEndGamer::FocusedKey(int missionIndex) {
  return "focusedTarget" + std::to_string(missionIndex);
}

void CinematicEndGamer::Start() {
  if (PlayerManager* player = PlayerManager::Find())
    player->OnEndReachedCamEvent.AddListener(this, &CinematicEndGamer::PlayerCameraEnteredEvent);
}

void CinematicEndGamer::OnDestroy() {
  if (PlayerManager* player = PlayerManager::Find())
    player->OnEndReachedCamEvent.RemoveListener(this, &CinematicEndGamer::PlayerCameraEnteredEvent);
}

void CinematicEndGamer::PlayerCameraEnteredEvent(float) {
  const MissionManager* missions = MissionManager::Find();
  const std::string key = FocusedKey(missions != nullptr ? missions->currentMissionIndex : 0);
  if (Prefs::GetInt(key) == 1)
    return;
  Transform* focus = cameraFocus();
  if (focus != nullptr) {
    // Cached before the move, because ZoomBack returns the focus to this spot.
    cachedCameraFocusPos = focus->position();
    if (finalFocusTransform)
      focus->SetPosition(finalFocusTransform->position());
  }
  Prefs::SetInt(key, 1);
  needZoom = true;
}

void CinematicEndGamer::OnEnteredEndGame() {
  // The base is not called: components waiting for the strike's first frame wait on.
  if (!needZoom)
    return;
  CameraManager* cameras = CameraManager::Find();
  if (cameras == nullptr || !cameras->mainCam)
    return;
  cachedFOV = cameras->mainCam->fieldOfView;
  // The callback tests this Ref first, as the component may be gone by the time the tween ends.
  Ref<CinematicEndGamer> self(this);
  // A divisor above 1 narrows the view: 60 / 1.5 zooms in to 40.
  cameras->DOFOV(cachedFOV / zoomValue, zoomDuration).OnComplete([self] {
    if (self)
      self->ZoomBack();
  });
  ShowTargetObject(false);
}

void CinematicEndGamer::ZoomBack() {
  if (Transform* focus = cameraFocus())
    DOMove(focus, cachedCameraFocusPos, zoomDuration).SetDelay(waitDuration);
  CameraManager* cameras = CameraManager::Find();
  if (cameras == nullptr)
    return;
  // The same delay and duration as the focus move, so both arrive together. With the default
  // values input returns 1 + 0.6 = 1.6 s after ZoomBack starts.
  cameras->DOFOV(cachedFOV, zoomDuration).SetDelay(waitDuration).OnComplete([] {
    if (_3DCameraPoser* poser = _3DCameraPoser::Find()) {
      poser->enableInput = true;
      poser->enableFocusPositioning = true;
    }
    ShowTargetObject(true);
  });
}

}  // namespace salvo
