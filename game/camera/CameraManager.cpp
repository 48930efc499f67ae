/*
 * Chooses the virtual camera in charge by raising its priority above those given earlier, and sets
 * the default blend the brain uses to reach it. The opening shots also put the real camera
 * straight at the chosen virtual one. At the end of a run the player camera stays in charge and
 * its two offsets are tweened instead: EndGameMoving takes them from the mission or the manager's
 * own fields, and FrameTarget may replace them to fit the target ships. Shakes move that same
 * follow offset.
 */
#include "game/camera/CameraManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/camera/StrikeFraming.h"
#include "game/camera/_3DCameraPoser.h"
#include "game/core/Mission.h"
#include "game/run/PlayerManager.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/EndGameTutorialPanel.h"

namespace salvo {

namespace {
constexpr float kInitialAirBlend = 0.45f;
constexpr float kInitialUnderwaterBlend = 0.25f;
constexpr float kFPSBlend = 0.4f;
constexpr float kBrainWakeDelay = 0.05f;
constexpr float kPlayerCamBlend = 2.f;
constexpr float kOldPlayerCamHold = 0.4f;
constexpr float kShakeSeconds = 0.3f;
constexpr float kFormationDip = -2.f;
constexpr float kMovingCampDamping = 0.1f;
// Metres the strike's rays reach past the farthest part of a framed target.
constexpr float kRayMargin = 30.f;

// Compares the squared length, so lengths under 0.00001 count as zero. Callers read a zero offset
// as "not set".
bool IsZero(const Vector3& v) {
  return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f;
}

EndGamer* Controller() {
  _3DButtonListener* listener = _3DButtonListener::Find();
  return listener != nullptr ? listener->endGamer.get() : nullptr;
}

void CamMoveFinished() {
  if (EndGameTutorialPanel* tutorial = EndGameTutorialPanel::Find())
    tutorial->OnCamMoveFinished();
}
}  // namespace

void CameraManager::Awake() {
  Instance = Ref<CameraManager>(this);
  // brain is the component switched on and off, while cameraBrain receives the blend settings.
  // They are the same object unless cameraBrain was assigned beforehand.
  brain = Ref<VirtualCameraBrain>(GetComponent<VirtualCameraBrain>());
  if (!cameraBrain)
    cameraBrain = brain;
  if (!mainCam)
    mainCam = Ref<Camera>(GetComponent<Camera>());
  if (!outliner)
    outliner = Ref<OutlineRenderer>(GetComponent<OutlineRenderer>());
}

bool CameraManager::SwitchTo(VirtualCamera* camera, const char* name) {
  if (camera == nullptr) {
    LogError(std::string("CameraManager: ") + name + " is not set");
    return false;
  }
  // Incremented before use, so the camera outranks those switched to earlier: with the counter at
  // 12 it gets 13. A null camera leaves the counter and the current choice alone.
  camera->priority = ++priorityCounter;
  return true;
}

void CameraManager::SetBlend(BlendStyle style, float seconds) {
  if (cameraBrain)
    cameraBrain->defaultBlend = BlendDefinition{style, seconds};
}

void CameraManager::PlaceAt(VirtualCamera* camera) {
  if (camera != nullptr && mainCam)
    mainCam->transform()->SetPositionAndRotation(camera->transform()->position(),
                                                 camera->transform()->rotation());
}

// The brain sleeps while the real camera is put in place and wakes 0.05 s later. The linear blend
// set last stays the default for later switches, until another call changes it.
void CameraManager::ToInitialAirCam() {
  if (brain)
    brain->SetEnabled(false);
  PlaceAt(InitialCam.get());
  SetBlend(BlendStyle::kCut, 0.f);
  SwitchTo(InitialCam.get(), "InitialCam");
  SetBlend(BlendStyle::kLinear, kInitialAirBlend);
  Invoke("EnableCameraBrain", &CameraManager::EnableCameraBrain, kBrainWakeDelay);
}

void CameraManager::ToInitialUnderwaterCam() {
  PlaceAt(InitialUnderwaterCam.get());
  SetBlend(BlendStyle::kCut, 0.f);
  SwitchTo(InitialUnderwaterCam.get(), "InitialUnderwaterCam");
  SetBlend(BlendStyle::kLinear, kInitialUnderwaterBlend);
  EnableCameraBrain();
}

void CameraManager::ToFPSPlayerCam() {
  PlaceAt(FPSPlayerCam.get());
  SetBlend(BlendStyle::kCut, 0.f);
  SwitchTo(FPSPlayerCam.get(), "FPSPlayerCam");
  SetBlend(BlendStyle::kLinear, kFPSBlend);
  EnableCameraBrain();
}

void CameraManager::ToPlayerCamInstant() {
  SwitchTo(PlayerCam.get(), "PlayerCam");
}

// Borrows the default blend for t seconds, so any other switch made during the wait also takes t.
// The earlier duration is put back afterwards.
Routine CameraManager::ToPlayerCamInstantCR(float t) {
  const float saved = cameraBrain ? cameraBrain->defaultBlend.time : 0.f;
  SetBlend(BlendStyle::kLinear, t);
  SwitchTo(PlayerCam.get(), "PlayerCam");
  co_await WaitForSeconds(t);
  SetBlend(BlendStyle::kLinear, saved);
}

void CameraManager::ToPlayerCam() {
  SetBlend(BlendStyle::kLinear, kPlayerCamBlend);
  SwitchTo(PlayerCam.get(), "PlayerCam");
}

// Holds the old camera for 0.4 s, then starts the 2 s blend of ToPlayerCam, so the view settles
// about 2.4 s after the call.
void CameraManager::ToOldPlayerCam() {
  SwitchTo(PlayerCamOld.get(), "PlayerCamOld");
  Invoke("ToPlayerCam", &CameraManager::ToPlayerCam, kOldPlayerCamHold);
}

void CameraManager::ToFollowCam() {
  // The rise starts only after a successful switch, since followCam is dereferenced here.
  if (SwitchTo(followCam.get(), "followCam"))
    DOMoveY(followCam->transform(), moveY, moveYTime).SetEase(Ease::kInQuad);
}

void CameraManager::ToUnderwaterFollowCam() {
  SwitchTo(underwaterFollowCam.get(), "underwaterFollowCam");
}

void CameraManager::EnableCameraBrain() {
  if (brain)
    brain->SetEnabled(true);
}

// With the brain off, virtual cameras no longer drive the real one until EnableCameraBrain is
// called.
void CameraManager::OnEnteredEndGame() {
  if (brain)
    brain->SetEnabled(false);
}

bool CameraManager::HasPlayerCam() const {
  if (!PlayerCam)
    LogError("CameraManager: PlayerCam is not set");
  return static_cast<bool>(PlayerCam);
}

// Runs both offsets side by side with the same duration and ease, and returns the aim tween so a
// caller can hook its start. PlayerCam is dereferenced unchecked, so callers test HasPlayerCam
// first.
Tween CameraManager::MoveOffsets(Vector3 follow, Vector3 tracked) {
  VirtualCamera* cam = PlayerCam.get();
  Tweens::To(
      cam, [cam] { return cam->followOffset; }, [cam](Vector3 v) { cam->followOffset = v; }, follow,
      easeTime)
      .SetEase(ease);
  Tween aim = Tweens::To(
      cam, [cam] { return cam->trackedObjectOffset; },
      [cam](Vector3 v) { cam->trackedObjectOffset = v; }, tracked, easeTime);
  aim.SetEase(ease).OnComplete(CamMoveFinished);
  return aim;
}

void CameraManager::EndGameMoving() {
  if (const Mission* mission = Mission::Find()) {
    // A zero offset in the mission means the manager's own value stays.
    if (!IsZero(mission->followOffset))
      followOffset = mission->followOffset;
    if (!IsZero(mission->trackedObjectOffset))
      trackedObjectOffset = mission->trackedObjectOffset;
  }
  if (!HasPlayerCam())
    return;
  // Has to come after the mission's offsets are taken, because it uses followOffset.y for the eye
  // height, and before MoveOffsets, which reads the results.
  FrameTarget();
  MoveOffsets(followOffset, trackedObjectOffset).OnStart([] {
    if (EndGamer* controller = Controller())
      controller->OnCameraPoseStarted();
  });
  PlayerManager* player = PlayerManager::Find();
  // The player's first child sinks to local height -2 in the same time as the camera move.
  if (player != nullptr && player->transform()->childCount() > 0)
    DOLocalMoveY(player->transform()->GetChild(0), kFormationDip, easeTime).SetEase(ease);
}

// Works out offsets that show the target ships and writes them over followOffset and
// trackedObjectOffset. When the listener, follower or aim is absent, or no shot fits, it returns
// early and both offsets keep their values.
void CameraManager::FrameTarget() {
  _3DButtonListener* listener = _3DButtonListener::Find();
  VirtualCamera* cam = PlayerCam.get();
  Transform* follower = cam->follow.get();
  Transform* aim = cam->lookAt.get();
  if (listener == nullptr || follower == nullptr || aim == nullptr)
    return;
  std::vector<BattleshipBase*> ships;
  for (const Ref<BattleshipBase>& ship : listener->battleships)
    ships.push_back(ship.get());
  const std::vector<Bounds> boxes = StrikeFraming::ShipBoxes(ships);
  StrikeFraming::Lens lens;
  lens.fieldOfView = cam->lens.fieldOfView;
  // The casts avoid integer division: 1080 by 1920 gives 0.5625, not 0. With no screen height the
  // lens keeps its default aspect.
  lens.aspect = Screen::height() > 0
                    ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                    : lens.aspect;
  // Under water the camera stays under water, at the run's height.
  const Mission* mission = Mission::Find();
  // The eye sits above the follower by the follow offset's height: a follower at 1 with an offset
  // of 5 gives 6, which is under water only if the surface is higher than that.
  const Vector3 eye = follower->position() + Vector3(0.f, followOffset.y, 0.f);
  const bool underwater = mission != nullptr && mission->waterTransform &&
                          eye.y < mission->waterTransform->position().y;
  StrikeFraming::Shot shot;
  if (!StrikeFraming::Fit(boxes, eye, underwater, lens, shot))
    return;
  // The follow offset turns with the follower's heading only; the aim offset with its aim.
  const Vector3 heading = follower->forward();
  // Dropping the heading's y leaves pure yaw, so a follower that pitches up or down does not tilt
  // the offset. Its inverse turns the world-space difference into the follower's own frame.
  const Quaternion yaw = Quaternion::LookRotation(Vector3(heading.x, 0.f, heading.z));
  followOffset = Quaternion::Inverse(yaw) * (shot.position - follower->position());
  trackedObjectOffset = Quaternion::Inverse(aim->rotation()) * (shot.lookAt - aim->position());
  if (endGameLookPos && endGameLookPos->parent() == aim->parent())
    endGameLookPos->SetPosition(shot.lookAt);
  // The strike look opens on the group's middle and its rays reach the farthest ship.
  if (_3DCameraPoser* look = _3DCameraPoser::Find(); look != nullptr && look->focus)
    look->focus->SetPosition(shot.lookAt);
  // The range only grows: with the farthest part at 180 it becomes at least 210, and a range
  // already at 300 stays.
  listener->hitRange = std::max(listener->hitRange, shot.farthest + kRayMargin);
}

void CameraManager::EndGameMovingCamp() {
  if (!HasPlayerCam())
    return;
  MoveOffsets(followOffsetCamp, trackedObjectOffsetCamp);
}

void CameraManager::EndGameMovingMovableCamp(Transform* tankParent) {
  if (!HasPlayerCam())
    return;
  VirtualCamera* cam = PlayerCam.get();
  // One tween drives both dampings. It starts from the horizontal value, and the vertical one is
  // set to match at each step.
  Tweens::To(
      cam, [cam] { return cam->horizontalDamping; },
      [cam](float v) { cam->horizontalDamping = cam->verticalDamping = v; }, kMovingCampDamping,
      easeTime)
      .SetEase(ease);
  MoveOffsets(followOffsetMovingCamp, trackedObjectOffsetMovingCamp);
  if (Transform* look = cam->lookAt.get(); look != nullptr && tankParent != nullptr) {
    // Reparenting keeps the world position, so the look target does not jump. The tween then
    // glides it to the tank parent's origin, and from there it moves with that parent.
    look->SetParent(tankParent, true);
    DOLocalMove(look, Vector3(0.f), easeTime).SetEase(ease);
  }
}

void CameraManager::ShakePlayerCamera() {
  if (!PlayerCam)
    return;
  VirtualCamera* cam = PlayerCam.get();
  // Taken before the shake starts to move the offset, and only while nothing is cached, so the
  // value to return to is the resting one.
  if (IsZero(cachedFollowOffset))
    cachedFollowOffset = cam->followOffset;
  // A call during a running shake is ignored, so shakes do not add up.
  if (shakeTween.IsActive())
    return;
  Ref<CameraManager> self(this);
  shakeTween =
      Tweens::Shake(
          cam, [cam] { return cam->followOffset; }, [cam](Vector3 v) { cam->followOffset = v; },
          kShakeSeconds, Vector3(0.f, 0.1f, 0.f), 10, 90.f, true)
          .OnComplete([self, cam] {
            // The manager may be gone by the time the shake ends, so the Ref is tested before its
            // cached offset is read.
            if (self)
              cam->followOffset = self->cachedFollowOffset;
          });
}

// Changes the real camera's field of view, not a virtual camera's lens. Without a main camera the
// caller gets an empty Tween.
Tween CameraManager::DOFOV(float value, float duration) {
  if (!mainCam) {
    LogError("CameraManager: mainCam is not set");
    return Tween();
  }
  return DOFieldOfView(mainCam.get(), value, duration);
}

}  // namespace salvo
