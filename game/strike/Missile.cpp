/*
 * Shows the model that fits the mission type and gun level, and turns the missile during the
 * strike. Awake picks the mode and with it modeParent, which the level methods need, before
 * OnEnable applies the current level and listens for changes. Entering the strike swaps the
 * rotation constraint for a repeated turn towards the look point, which runs until OnShooted.
 * Contacts with ship pieces are gathered by rigidbody.
 */
#include "game/strike/Missile.h"

#include <algorithm>

#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraManager.h"
#include "game/core/Mission.h"
#include "game/core/MissionManager.h"
#include "game/core/MissionTypeUtil.h"
#include "game/run/PlayerManager.h"
#include "game/ui/UpgradeManager.h"

namespace salvo {

void Missile::Awake() {
  if (PlayerManager* player = PlayerManager::Find()) {
    if (rotationConstraint && player->missileRotater)
      rotationConstraint->AddSource({player->missileRotater, 1.f});
    if (scaleConstraint && player->nativeScaleRefTransform)
      scaleConstraint->AddSource({player->nativeScaleRefTransform, 1.f});
  }
  SetMissileMode();
}

void Missile::SetMissileMode() {
  const MissionManager* missions = MissionManager::Find();
  // Without a manager or a current mission the missile mode is used.
  const bool underwater =
      missions != nullptr && missions->currentMission &&
      MissionTypeUtil::IsUnderwaterRunnerMission(missions->currentMission->missionType);
  missileMode = underwater ? MissileMode::Torpedoe : MissileMode::Missile;
  if (missileTrail)
    missileTrail->time = underwater ? kTorpedoTrailTime : kMissileTrailTime;
  const Ref<GameObject>& shown = underwater ? torpedoeModeObject : missileModeObject;
  const Ref<GameObject>& hidden = underwater ? missileModeObject : torpedoeModeObject;
  // Stays null when the mode has no model object, and the level methods then do nothing.
  modeParent = shown ? shown->transform() : nullptr;
  if (hidden)
    hidden->SetActive(false);
  // The cast needs both enums to give matching entries the same value, so change them together.
  gunType = static_cast<GunType>(missileMode);
}

void Missile::OnEnable() {
  if (UpgradeManager* upgrades = UpgradeManager::Find()) {
    upgrades->OnCurrentGunLevelChanged.AddListener(this, &Missile::MissileLevelEnableWithAnimation);
    // The event reports only later changes, so the present level is applied here, without the
    // pulse.
    MissileLevelEnable(upgrades->CurrentGunLevel);
  }
}

void Missile::OnDisable() {
  if (UpgradeManager* upgrades = UpgradeManager::Find())
    upgrades->OnCurrentGunLevelChanged.RemoveListener(this,
                                                      &Missile::MissileLevelEnableWithAnimation);
}

Transform* Missile::ShowLevelModel(Transform* models, int gunLevel) {
  const int count = models->childCount();
  if (count == 0)
    return nullptr;
  // Levels past the last model keep showing it: with 3 models, level 7 gives index 2, and a
  // negative level gives 0.
  const int shown = std::clamp(gunLevel, 0, count - 1);
  for (int k = 0; k < count; ++k)
    models->GetChild(k)->gameObject()->SetActive(k == shown);
  return models->GetChild(shown);
}

void Missile::MissileLevelEnable(int gunLevel) {
  if (!modeParent)
    return;
  modeParent->gameObject()->SetActive(true);
  ShowLevelModel(modeParent.get(), gunLevel);
}

void Missile::MissileLevelEnableWithAnimation(int gunLevel) {
  if (!modeParent)
    return;
  modeParent->gameObject()->SetActive(true);
  Transform* shown = ShowLevelModel(modeParent.get(), gunLevel);
  if (shown == nullptr)
    return;
  const Vector3 scale = shown->localScale();
  Tweens::Kill(shown);
  Sequence pulse = Sequence::Create();
  // Only x and y swell; z keeps its scale, so the model gets thicker but not longer.
  pulse.Append(DOScale(shown, Vector3(scale.x * kPulseScale, scale.y * kPulseScale, scale.z),
                       kPulseSeconds));
  pulse.Append(DOScale(shown, scale, kPulseSeconds));
}

void Missile::OnEnteredEndGame() {
  if (rotationConstraint)
    rotationConstraint->SetEnabled(false);
  // Each turn lasts exactly one repeat interval, so the next begins as it ends and the motion has
  // no pauses.
  InvokeRepeating("EndGameLookAtUpdate", &Missile::EndGameLookAtUpdate, kLookStepSeconds,
                  kLookStepSeconds);
}

void Missile::EndGameLookAtUpdate() {
  CameraManager* cameras = CameraManager::Find();
  if (cameras != nullptr && cameras->endGameLookPos)
    DOLookAt(transform(), cameras->endGameLookPos->position(), kLookStepSeconds);
}

void Missile::OnShooted() {
  // The name must match the one given to InvokeRepeating, or the turning goes on.
  CancelInvoke("EndGameLookAtUpdate");
}

void Missile::LengthenTrail() {
  // Multiplies the present time, so repeated calls compound.
  if (trail)
    trail->time *= kTrailLengthening;
}

void Missile::OnTriggerEnter(Collider& other) {
  if (!other.gameObject()->CompareTag("ShipPiece"))
    return;
  Rigidbody* body = other.attachedRigidbody();
  if (body == nullptr)
    return;
  // A body with several colliders can enter once for each of them; this check keeps one entry per
  // body.
  const bool known = std::any_of(collidedShipPieces.begin(), collidedShipPieces.end(),
                                 [body](const Ref<Rigidbody>& r) { return r.get() == body; });
  if (!known)
    collidedShipPieces.emplace_back(body);
}

}  // namespace salvo
