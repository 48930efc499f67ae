/*
 * Drives a run from the launch to the track's end. Start() hooks the two track followers and, once
 * the mission is there, picks the gun type and shapes the formation with one simulated steering
 * step; Update() then steers from the touch. The launch ends in MoveForward(), which sets both
 * followers going, and their end events hand over to the camera and the formation. Steering and
 * missile count share clampValue and the two scale factors, so a change in either reshapes the
 * same formation.
 */
#include "game/run/PlayerManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "game/camera/CameraManager.h"
#include "game/camera/UnderwaterCinematic.h"
#include "game/core/GameManager.h"
#include "game/core/Mission.h"
#include "game/core/MissionManager.h"
#include "game/core/MissionTypeUtil.h"
#include "game/run/MissileManager.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticManager.h"
#include "game/strike/Missile.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/EndGameTutorialPanel.h"
#include "game/ui/StartUpgradePanel.h"
#include "game/ui/UpgradeManager.h"

namespace salvo {

namespace {
// Seconds before the followers are placed on a fresh track.
constexpr float kPlaceDelay = 0.1f;
// The warm-up launch: seconds the cinematic plays, then until the scene is ready.
constexpr float kFakeSeconds = 0.7f;
constexpr float kReadyDelay = 0.05f;
// The launch haptic and sound.
constexpr float kLaunchHaptic = 0.3f, kLaunchHapticSeconds = 0.4f;
constexpr float kLaunchAudioDelay = 0.1f, kLaunchAudioVolume = 0.2f;
// How the formation settles at the track's end.
constexpr float kEndMoveDelay = 0.1f, kEndMoveSeconds = 0.36f;
// Where the underwater launcher goes, from the main missile, and how fast torpedoes turn.
const Vector3 kLauncherOffset(0.f, 0.03f, -0.52f);
constexpr float kTurnRate = 0.1f;

Mission* CurrentMission() {
  MissionManager* missions = MissionManager::Find();
  return missions != nullptr ? missions->currentMission.get() : nullptr;
}

// Share of the maximum, kept in 0..1: 5 of 20 gives 0.25, and a count above the maximum stays at
// 1. A maximum of 0 gives 0 instead of a division by zero.
float Fraction(int n, int max) {
  return max == 0 ? 0.f : Mathf::Clamp01(static_cast<float>(n) / static_cast<float>(max));
}

void Hide(const Ref<GameObject>& object) {
  if (object)
    object->SetActive(false);
}

void HideStartUpgradePanel() {
  if (StartUpgradePanel* panel = StartUpgradePanel::Find())
    panel->gameObject()->SetActive(false);
}

void HideTutorialHand() {
  if (EndGameTutorialPanel* tutorial = EndGameTutorialPanel::Find())
    Hide(tutorial->hand);
}

void HideGuide() {
  if (CanvasManager* canvas = CanvasManager::Find())
    Hide(canvas->guide);
}
}  // namespace

PlayerManager::PlayerManager() {
  OnEndReachedCamEvent.AddListener([](float) {});
}

float PlayerManager::ScreenMultiplier(int screenWidth) {
  if (screenWidth <= 0)
    return 0.f;
  if (screenWidth > kReferenceScreenWidth)
    return 1.f;
  // Both are ints, so the division drops its remainder before the cast: 1080 pixels give 1, 720
  // give 2.
  return static_cast<float>(kReferenceScreenWidth / screenWidth);
}

void PlayerManager::Start() {
  if (splineFollower)
    splineFollower->onEndReached.AddListener(this, &PlayerManager::OnEndReached);
  if (camFollower)
    camFollower->onEndReached.AddListener(this, &PlayerManager::OnEndReachedCam);
  // The rest reads the mission's kind: wait for the mission when it is still loading.
  MissionManager* missions = MissionManager::Find();
  // Only a manager that is present but has no mission yet defers the start; with no manager at all
  // the start goes ahead and gunType keeps its value.
  if (missions != nullptr && !missions->currentMission) {
    waitingForMission_ = true;
    missions->OnMissionLoaded.AddListener([this] { StartWithMission(); }, this);
    return;
  }
  StartWithMission();
}

void PlayerManager::StartWithMission() {
  if (waitingForMission_) {
    waitingForMission_ = false;
    if (MissionManager* missions = MissionManager::Find())
      missions->OnMissionLoaded.RemoveListener(this);
  }
  if (const Mission* mission = CurrentMission())
    gunType = UpgradeManager::MissionToGunTypeMap(mission->missionType);
  screenMultiplier = ScreenMultiplier(Screen::width());
  // Needs no finger on the screen, so the scales and clone positions fit the starting offset
  // before the player can steer.
  Movement(true);
}

// The waiting lambda captures this, so it must be dropped when the object goes before the mission
// has arrived.
void PlayerManager::OnDestroy() {
  SceneDependentSingleton::OnDestroy();
  if (waitingForMission_)
    if (MissionManager* missions = MissionManager::Find())
      missions->OnMissionLoaded.RemoveListener(this);
}

void PlayerManager::Update() {
  Movement(false);
}

void PlayerManager::Movement(bool simulated) {
  const GameManager* game = GameManager::Find();
  if (game == nullptr || game->endGameCamStarted)
    return;
  const bool down = simulated || Input::touchCount() > 0;
  MissileManager* formation = missileManager.get();
  const Missile* mainModel = formation != nullptr && formation->mainMissile
                                 ? formation->mainMissile->missile.get()
                                 : nullptr;
  // With no finger down the sideways offset stays as it is; only torpedoes turn back to the
  // track's direction, a tenth of the way per frame.
  if (!down) {
    if (gunType == GunType::Torpido && missileRotater && mainModel != nullptr && splineFollower)
      missileRotater->SetRotation(Quaternion::Slerp(
          mainModel->transform()->rotation(), splineFollower->transform()->rotation(), kTurnRate));
    return;
  }
  if (!simulated)
    touch = Input::GetTouch(0);
  // The start-up pass shapes the formation before the run; live steering waits for it.
  if (!simulated && !game->runnerStarted)
    return;
  Transform* t = transform();
  Vector3 local = t->localPosition();
  if (targetX == -1.f)
    targetX = local.x;
  // The drag moves a clamped target and the formation covers 0.6 of the gap: from 0 towards 1 it
  // reaches 0.6, then 0.84. A resting finger skips this, so a gap can remain until the next drag.
  if (simulated || touch.phase == TouchPhase::kMoved) {
    const float gain = simulated ? 1.f : screenMultiplier;
    targetX += touch.deltaPosition.x * xSpeed * Time::deltaTime() * gain;
    targetX = std::clamp(targetX, -clampValue, clampValue);
    local.x += (targetX - local.x) * kSteerSmoothing;
    local.y = 0.f;
    t->SetLocalPosition(local);
    // f is 0 in the centre and 1 at the steering limit, and the width runs the other way. With the
    // default values, x = 1 of 2 gives f = 0.5; the out-quad ease turns 0.5 into 0.75, so the
    // factor is 0.5 + 0.5 * 0.75 = 0.875. At the limit it is 0.5.
    const float f = clampValue == 0.f ? 0.f : Mathf::Clamp01(std::fabs(local.x) / clampValue);
    missileSideScale =
        Ease::Evaluate(simulated ? Ease::kOutQuad : sideScaleEase, scaleMin1, scaleMax1, 1.f - f);
    if (formation != nullptr) {
      Transform* ft = formation->transform();
      Vector3 scale = ft->localScale();
      // The width carries both factors, as in CountMissileScaleUpdate(); writing one alone would
      // undo the other.
      scale.x = missileSideScale * missileCountScale;
      ft->SetLocalScale(scale);
      formation->MissilePosUpdate(f);
    }
  }
  if (gunType == GunType::Torpido && missileRotater && mainModel != nullptr && splineFollower) {
    const Vector3 euler = splineFollower->transform()->rotation().eulerAngles();
    // The turn is around y and grows with the gap still to cover: targetX 1 with local.x 0.6 adds
    // 0.4 * 40 = 16 degrees.
    targetRotation =
        Quaternion::Euler(euler.x, euler.y + (targetX - local.x) * kTorpedoBank, euler.z);
    missileRotater->SetRotation(
        Quaternion::Slerp(mainModel->transform()->rotation(), targetRotation, kTurnRate));
  }
}

// The limits go in largest first, so a fuller formation may steer less far: with the default
// values an empty one gets 2.5, one at half the maximum 1.75 and a full one 1.
void PlayerManager::EvaluateClamp(int missileCount, int missileMax) {
  clampValue = Ease::Evaluate(clampEase, clampMax, clampMin, Fraction(missileCount, missileMax));
}

// Places the clones again for the present offset without moving the player, for use after
// EvaluateClamp() has changed the limit. If the limit drops below the offset, say to 1 with x = 2,
// the fraction stays at 1.
void PlayerManager::GateMissilePosUpdate() {
  const float f = clampValue == 0.f
                      ? 0.f
                      : Mathf::Clamp01(std::fabs(transform()->localPosition().x) / clampValue);
  if (missileManager)
    missileManager->MissilePosUpdate(f);
}

// Keeps the count's factor in missileCountScale even when no formation is set, so later steering
// steps apply it too. Height follows the count alone, width also the sideways offset.
void PlayerManager::CountMissileScaleUpdate(int missileCount, int maxMissile) {
  missileCountScale = Ease::Evaluate(countScaleEase, scaleMin2, scaleMax2,
                                     1.f - Fraction(missileCount, maxMissile));
  if (!missileManager)
    return;
  Transform* ft = missileManager->transform();
  Vector3 scale = ft->localScale();
  scale.x = missileSideScale * missileCountScale;
  scale.y = missileCountScale;
  ft->SetLocalScale(scale);
}

void PlayerManager::CountNativeMissileScaleUpdate(int missileCount, int maxMissile) {
  if (nativeScaleRefTransform)
    nativeScaleRefTransform->SetLocalScale(Vector3(Ease::Evaluate(
        countNativeScaleEase, scaleMin3, scaleMax3, 1.f - Fraction(missileCount, maxMissile))));
}

void PlayerManager::OnSplineAssigned() {
  const Mission* mission = CurrentMission();
  if (mission == nullptr || mission->missionType == MissionType::Boat)
    return;
  StartCoroutine(PlaceFollowersCR());
}

// The followers are checked after the wait, when they are used. The camera's starts 15 - 1.29 =
// 13.71 metres ahead of the player's.
Routine PlayerManager::PlaceFollowersCR() {
  co_await WaitForSeconds(kPlaceDelay);
  if (camFollower)
    camFollower->SetDistance(kCamStartDistance);
  if (splineFollower)
    splineFollower->SetDistance(kPlayerStartDistance);
}

void PlayerManager::StartCinematicButtonHoldEvent() {
  const Mission* mission = CurrentMission();
  if (mission == nullptr || mission->missionType == MissionType::Boat)
    return;
  HideTutorialHand();
  if (MissionTypeUtil::IsAirRunnerMission(mission->missionType))
    StartCinematicAir(false);
  else if (MissionTypeUtil::IsUnderwaterRunnerMission(mission->missionType))
    StartCinematicUnderwater();
  if (GameManager* game = GameManager::Find())
    game->OnGameStartedByPlayerEventInvoke();
}

// The warm-up lets the launch timeline play for 0.7 seconds, then FakeSetup() puts back the camera
// and the missile pose saved here, and 0.05 seconds later SetReadyScene() clears waitForExtra.
// While that flag is set, the animation event that starts the run is ignored. The pose has to be
// saved before Play().
void PlayerManager::StartCinematicAir(bool isFake) {
  GameManager* game = GameManager::Find();
  if (isFake) {
    if (game != nullptr && game->cinematicMissile) {
      cinematicMissileRot = game->cinematicMissile->rotation();
      cinematicMissilePos = game->cinematicMissile->position();
    }
    Invoke("FakeSetup", &PlayerManager::FakeSetup, kFakeSeconds);
  } else {
    HideTutorialHand();
    HideStartUpgradePanel();
    if (game != nullptr)
      game->StartFlameAnim();
    HapticManager::ContinuousHaptic(kLaunchHaptic, kLaunchHaptic, kLaunchHapticSeconds);
    Invoke("PlayRocketLaunchAudio", &PlayerManager::PlayRocketLaunchAudio, kLaunchAudioDelay);
    HideGuide();
  }
  if (playableDirectorObject)
    playableDirectorObject->Play();
  if (CameraManager* cameras = CameraManager::Find())
    cameras->ToPlayerCamInstant();
}

void PlayerManager::StartCinematicUnderwater() {
  HideStartUpgradePanel();
  HapticManager::ContinuousHaptic(kLaunchHaptic, kLaunchHaptic, kLaunchHapticSeconds);
  Invoke("PlayRocketLaunchAudio", &PlayerManager::PlayRocketLaunchAudio, kLaunchAudioDelay);
  HideGuide();
  UnderwaterCinematic* cinematic = UnderwaterCinematic::Find();
  if (CameraManager* cameras = CameraManager::Find())
    cameras->StartCoroutine(cameras->ToPlayerCamInstantCR(
        cinematic != nullptr ? cinematic->UnderwaterCameraTime : 0.f));
  // Unlike the air launch, which leaves the start to StartRunnerGame(), this one starts the run
  // itself, once the launcher's move is done.
  StartGameUnderwater();
  if (cinematic != nullptr)
    cinematic->OnTorpedoeShot();
}

void PlayerManager::PlayRocketLaunchAudio() {
  AudioManager::PlaySound(AudioClipKeys::rocketLaunch, kLaunchAudioVolume);
}

void PlayerManager::FakeStartButtonHold() {
  if (fakeStarted) {
    LogDebug("fake started");
    return;
  }
  fakeStarted = true;
  const Mission* mission = CurrentMission();
  if (mission == nullptr || mission->missionType == MissionType::Boat)
    return;
  if (MissionTypeUtil::IsAirRunnerMission(mission->missionType))
    StartCinematicAir(true);
  else
    SetReadyScene();
}

void PlayerManager::FakeSetup() {
  if (playableDirectorObject)
    playableDirectorObject->Stop();
  if (CameraManager* cameras = CameraManager::Find())
    cameras->ToInitialAirCam();
  if (GameManager* game = GameManager::Find())
    if (game->cinematicMissile)
      game->cinematicMissile->SetPositionAndRotation(cinematicMissilePos, cinematicMissileRot);
  Invoke("SetReadyScene", &PlayerManager::SetReadyScene, kReadyDelay);
}

void PlayerManager::SetReadyScene() {
  if (Mission* mission = CurrentMission())
    mission->waitForExtra = false;
}

void PlayerManager::ToPlayerCam() {
  if (CameraManager* cameras = CameraManager::Find())
    cameras->ToOldPlayerCam();
}

// The upgrade manager's gun type wins over gunType, which serves when there is no such manager. A
// machine gun starts nothing here.
void PlayerManager::StartRunnerGame() {
  const UpgradeManager* upgrades = UpgradeManager::Find();
  const GunType gun = upgrades != nullptr ? upgrades->CurrentGunType : gunType;
  GameManager* game = GameManager::Find();
  switch (gun) {
    case GunType::Missile:
      if (game != nullptr)
        game->startedRunnerAnimation = true;
      StartGameAir();
      break;
    case GunType::Torpido:
      StartGameUnderwater();
      if (game != nullptr)
        game->startedRunnerAnimation = true;
      break;
    case GunType::MachineGun:
      break;
  }
}

void PlayerManager::StartGameAir() {
  if (playableDirectorObject)
    playableDirectorObject->gameObject()->SetActive(false);
  MoveForward();
  if (GameManager* game = GameManager::Find())
    game->StartRunnerGame();
}

void PlayerManager::StartGameUnderwater() {
  // Runs at once or when the tween completes, so it captures nothing and looks both managers up
  // afresh: the player may be gone by then.
  auto begin = [] {
    PlayerManager* player = PlayerManager::Find();
    if (player != nullptr)
      player->MoveForward();
    if (GameManager* game = GameManager::Find())
      game->StartRunnerGame();
  };
  const MissileManager* formation = missileManager.get();
  if (!rocketParentUnderwater || formation == nullptr || !formation->mainMissile) {
    begin();
    return;
  }
  const UnderwaterCinematic* cinematic = UnderwaterCinematic::Find();
  const float seconds = cinematic != nullptr ? cinematic->UnderwaterCinematicTime : 0.f;
  DOMove(rocketParentUnderwater.get(),
         formation->mainMissile->transform()->position() + kLauncherOffset, seconds)
      .SetEase(Ease::kLinear)
      .OnComplete(begin);
}

// Equal speeds keep the camera's lead of 13.71 metres. On a shared track at the default speed its
// end event therefore comes about 13.71 / 12 = 1.14 seconds before the player's.
void PlayerManager::MoveForward() {
  if (splineFollower)
    splineFollower->followSpeed = zSpeed;
  if (camFollower)
    camFollower->followSpeed = zSpeed;
}

void PlayerManager::OnEndReachedCam(double) {
  GameManager* game = GameManager::Find();
  if (game != nullptr)
    game->OnEndGameCamStarted();
  CameraManager* cameras = CameraManager::Find();
  const Mission* mission = CurrentMission();
  if (cameras != nullptr) {
    // Moving camps come with the camp missions; every camp here stands still.
    if (mission != nullptr && MissionTypeUtil::IsCampMission(mission->missionType))
      cameras->EndGameMovingCamp();
    else
      cameras->EndGameMoving();
  }
  Invoke("EndGamePlayerMove", &PlayerManager::EndGamePlayerMove, kEndMoveDelay);
  if (_3DButtonListener* listener = _3DButtonListener::Find())
    for (const Ref<BattleshipBase>& ship : listener->battleships)
      if (ship)
        ship->OnCamEnteredEndGame();
  OnEndReachedCamEvent.Invoke(cameras != nullptr ? cameras->easeTime : 0.f);
}

// Brings the steered offset back to the centre. Movement() does nothing once endGameCamStarted is
// set; otherwise steering and this tween would both write the local position.
void PlayerManager::EndGamePlayerMove() {
  DOLocalMove(transform(), Vector3(0.f), kEndMoveSeconds);
}

void PlayerManager::OnEndReached(double) {
  if (missileManager)
    missileManager->OnEndReached();
  if (GameManager* game = GameManager::Find())
    game->StartEndGame();
}

}  // namespace salvo
