/*
 * Turns the real camera to the focus once when the strike opens, then moves the focus with the
 * player's drag and keeps the camera on it. Update drives it all: the first strike frame stores
 * the rotation, tells the controller and starts the turn, and later frames wait until its
 * completion sets _rotationSetuped. From then on smoothMouseDelta carries the drag from frame to
 * frame.
 */
#include "game/camera/_3DCameraPoser.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"

namespace salvo {

namespace {
constexpr float kSetupSeconds = 0.4f;
}

Transform* _3DCameraPoser::pivot() const {
  CameraManager* cameras = CameraManager::Find();
  return cameras != nullptr ? cameras->transform() : nullptr;
}

void _3DCameraPoser::SetRotationSetuped(bool value) {
  // Compared before the flag is overwritten, so setting true twice notifies the controller once.
  const bool finished = value && !_rotationSetuped;
  _rotationSetuped = value;
  if (finished && endGamer)
    endGamer->OnCameraPoseFinished();
}

void _3DCameraPoser::Awake() {
  if (!endGamer)
    endGamer = Ref<EndGamer>(GetComponent<EndGamer>());
}

void _3DCameraPoser::Start() {
  instance = Ref<_3DCameraPoser>(this);
  sensitivity *= sensitivityMultiplier;
  dpiRooted = std::sqrt(Screen::dpi());
  refDpiRooted = std::sqrt(refDpi);
}

void _3DCameraPoser::FPSUpdateLook() {
  GameManager* game = GameManager::Find();
  Transform* cam = pivot();
  if (game == nullptr || !game->startedEndGame || cam == nullptr)
    return;
  if (!lookStarted_) {
    // Raised ahead of the calls below, so the opening steps are taken on one frame only.
    lookStarted_ = true;
    cachedRotation = cam->localRotation();
    if (endGamer)
      endGamer->OnEnteredEndGame();
    SetupRotation();
  }
  if (!_rotationSetuped)
    return;

  Vector2 target(0.f);
  if (Input::GetMouseButton(0) && enableInput) {
    // With the default 400 dpi reference, a 100 dpi screen gives 10 / 20 = 0.5 and so doubles the
    // drag; the root softens a fourfold difference in density to a twofold one.
    const float g = dpiRooted / refDpiRooted;
    // The step below takes 1/smoothing of the target, so this factor gives the first frame of a
    // drag the same size for any smoothing of 1 or more.
    const float gain = sensitivity * smoothing;
    target.x =
        Input::GetAxisRaw("Mouse X") * static_cast<float>(Screen::width()) / refWidth / g * gain;
    target.y =
        Input::GetAxisRaw("Mouse Y") * static_cast<float>(Screen::height()) / refHeight / g * gain;
  }
  // A smoothing of 4 closes a quarter of the gap each frame. Without a drag the target is zero, so
  // the focus then glides to a stop; the test avoids dividing by zero.
  const float d = std::clamp(smoothing != 0.f ? 1.f / smoothing : 1.f, 0.f, 1.f);
  smoothMouseDelta += d * (target - smoothMouseDelta);

  if (!enableFocusPositioning || !focus)
    return;
  // The shift follows the camera's own up and right axes, so the focus moves across the picture
  // whatever way the camera faces.
  Vector3 point = focus->position() + cam->up() * (smoothMouseDelta.y * *sensitivityMultiplierY) +
                  cam->right() * smoothMouseDelta.x;
  if (PoseBoundsCollider) {
    const Bounds box = PoseBoundsCollider->bounds();
    point = glm::clamp(point, box.min(), box.max());
  }
  // Storing the clamped point means a drag past the edge is not saved up: dragging back moves the
  // focus at once.
  focus->SetPosition(point);
  cam->LookAt(point);
}

void _3DCameraPoser::SetupRotation() {
  Transform* cam = pivot();
  if (cam == nullptr || !focus) {
    // With nothing to turn, the turn counts as done, so the controller still gets its call.
    SetRotationSetuped(true);
    return;
  }
  const Quaternion from = cam->rotation();
  Ref<_3DCameraPoser> self(this);
  Ref<Transform> camRef(cam);
  Tweens::Value(0.f, 1.f, kSetupSeconds,
                [self, camRef, from](float f) {
                  if (!self || !camRef || !self->focus)
                    return;
                  // The start rotation stays fixed but the goal is worked out anew each step, so
                  // the turn ends on the focus even if it moves meanwhile.
                  const Vector3 look = self->focus->position() - camRef->position();
                  camRef->SetRotation(Quaternion::Slerp(from, Quaternion::LookRotation(look), f));
                })
      .SetTarget(this)
      .OnComplete([self] {
        if (self)
          self->SetRotationSetuped(true);
      });
}

}  // namespace salvo
