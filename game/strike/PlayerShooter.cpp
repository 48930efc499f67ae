/*
 * Takes the missiles at the hand-over, lifts their group in front of the camera, turns accepted
 * presses into volleys and pays leftover missiles out as money. A press passes the shot timer and
 * a second ray, lets the struck ship register the hit, then sends up to missilePerTarget missiles
 * off on tweens; the first of them brings the volley's effects and damage when it lands. Shots,
 * removals and the payout all take from allMissiles, so its size has to be read afresh after each.
 * The hand-over must add every missile before its finish call, which derives the shot period from
 * the count.
 */
#include "game/strike/PlayerShooter.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraManager.h"
#include "game/camera/ImpactShake.h"
#include "game/core/GameLayers.h"
#include "game/core/GameManager.h"
#include "game/core/Mission.h"
#include "game/core/MissionManager.h"
#include "game/core/MissionTypeUtil.h"
#include "game/core/MoneyManager.h"
#include "game/run/MissileManager.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticManager.h"
#include "game/services/ParticleManager.h"
#include "game/services/Pool.h"
#include "game/ships/BattleshipBase.h"
#include "game/strike/EndGamer.h"
#include "game/strike/HitFlash.h"
#include "game/strike/ImpactFx.h"
#include "game/strike/Missile.h"
#include "game/strike/StrikeSlowMotion.h"
#include "game/strike/_3DButton.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/CanvasManager.h"

namespace salvo {

namespace {
// Where the counter goes at the hand-over, and how the group rises in front of the camera.
const Vector3 kCounterPlace(0.f, 1.259f, -1.018f);
constexpr float kCounterSeconds = 0.3f;
constexpr float kRiseHeight = 1.5f, kRiseSeconds = 0.3f;
// Explosion effect of a volley, and the impact sound.
constexpr int kExplosionParticles = 100;
constexpr float kExplosionSeconds = 2.f, kExplosionScale = 1.4f, kImpactVolume = 0.3f;
// Every second volley explodes in the first mission, every fifth later; under water every
// twelfth of those is white.
// Fragments this close to the hit flash with the struck one (times the ship's effect
// scale); the camera's jolt of a volley that shows an explosion; how far above the water a
// missed volley still splashes.
constexpr float kFlashRadius = 2.2f, kShakeMetres = 0.28f, kSplashReach = 14.f;
constexpr int kFirstMissionExplosionEvery = 2, kExplosionEvery = 5, kWhiteEvery = 12;
// Pauses of the completion, seconds.
constexpr float kEmptyWait = 1.f, kGoldWait = 0.5f, kCoinInterval = 0.02f, kPanelWait = 1.5f;

// Without a listener the default range still gives the ray a length.
float HitRange() {
  const _3DButtonListener* listener = _3DButtonListener::Find();
  return listener != nullptr ? listener->hitRange : _3DButtonListener::kDefaultHitRange;
}
// No listener means not destroyed, so a scene without one never closes the strike through this
// check.
bool AllShipsDestroyed() {
  const _3DButtonListener* listener = _3DButtonListener::Find();
  return listener != nullptr && listener->destroyedAllShips();
}
Transform* Director() {
  CameraManager* cameras = CameraManager::Find();
  return cameras != nullptr ? cameras->transform() : nullptr;
}
// The strike's target ray: from the director along its forward axis.
bool TargetRay(RaycastHit& hit) {
  Transform* director = Director();
  if (director == nullptr)
    return false;
  const float range = HitRange();
  return Physics::Raycast(Ray(director->position(), director->forward() * range), hit, range,
                          GameLayers::StrikeMask());
}

// A volley that meets no ship comes down in the water below its point: a splash there, or
// under water a burst of bubbles where it went off. Nothing over ground or a deck.
void NearMissSplash(Vector3 point, float scale, bool underwater) {
  // Under water there is no surface to look for, so the burst goes off at the point itself.
  if (underwater) {
    ImpactFx::Splash(point, scale, true);
    return;
  }
  const Mission* mission = Mission::Find();
  if (mission == nullptr || !mission->waterTransform)
    return;
  const float water = mission->waterTransform->position().y;
  const float drop = point.y - water;
  // With the water at height 0, a point at 14 or at -1 still splashes, while one at 15 or at -2
  // does not.
  if (drop < -1.f || drop > kSplashReach)
    return;
  RaycastHit below;
  // The ray is only as long as the drop, so it finds just what lies between the point and the
  // water. At or below the surface there is nothing to cross and the cast is skipped.
  if (drop > 0.f && Physics::Raycast(Ray(point, Vector3(0.f, -1.f, 0.f)), below, drop, ~0u,
                                     QueryTriggerInteraction::kIgnore))
    return;
  ImpactFx::Splash(Vector3(point.x, water, point.z), scale, false);
}
}  // namespace

PlayerShooter::PlayerShooter() {
  OnVisualPositioningEnded.AddListener([](Transform*) {});
}

void PlayerShooter::Awake() {
  instance = Ref<PlayerShooter>(this);
  if (missileCount && !missileCountUi)
    missileCountUi = missileCount->GetComponentInChildren<TextMesh>(true);
  // The press test is strictly greater, so a timer equal to the period is not yet enough; the
  // listener adds the frame's time before it reports a press.
  shootTimer_ = shootPeriod;
  if (GetComponent<HitFlash>() == nullptr)
    gameObject()->AddComponent<HitFlash>();
  // StrikeSlowMotion::Find and the listener look for the component on the shooter itself, so it
  // has to exist here before the last ship goes.
  if (GetComponent<StrikeSlowMotion>() == nullptr)
    gameObject()->AddComponent<StrikeSlowMotion>();
}

void PlayerShooter::Update() {
  timeSinceLastHaptic += Time::deltaTime();
}

void PlayerShooter::GetMissileFromParent(MissileParent* missile) {
  allMissiles.emplace_back(missile);
}

void PlayerShooter::OnGetMissileFromParentFinished() {
  // The period is fixed here from the full count and does not change as missiles are spent. An
  // empty curve keeps the value of shootPeriod.
  if (!shootPeriodCurve.keys().empty())
    shootPeriod = shootPeriodCurve.Evaluate(static_cast<float>(allMissiles.size()));
  if (missileCount)
    DOLocalMove(missileCount->transform(), kCounterPlace, kCounterSeconds);
  for (const Ref<MissileParent>& parent : allMissiles)
    if (parent && parent->missile)
      parent->missile->OnEnteredEndGame();
  UpdateCounter();
  VisualPositioning(false);
}

void PlayerShooter::SetTargetCount() {
  // Volleys needed for the missiles left, rounded up: 10 missiles at 3 per target give 3 + 1 = 4,
  // and 9 give 3. The lower bound of 1 keeps the division valid when missilePerTarget is zero.
  const int count = static_cast<int>(allMissiles.size());
  const int per = std::max(missilePerTarget, 1);
  targetCount = count / per + (count % per != 0 ? 1 : 0);
}

void PlayerShooter::VisualPositioning(bool instantCall) {
  if (visualPositioned)
    return;
  // Only the first call positions the group; a second one would lift it by the rise height again.
  visualPositioned = true;
  if (transform()->childCount() == 0)
    return;
  visual = transform()->GetChild(0);
  // Hung under the director, the group moves with the camera, and the rise below is measured in
  // the camera's local space.
  if (Transform* director = Director())
    visual->SetParent(director, true);
  if (instantCall) {
    // Even the instant call raises the event one fixed step later, not inside this call, so the
    // caller finishes first.
    Invoke("VisualPostionEndedInvoke", &PlayerShooter::VisualPostionEndedInvoke,
           Time::fixedDeltaTime());
  } else {
    // The rise can outlast the shooter, so the callback holds a Ref and tests it.
    Ref<PlayerShooter> self(this);
    DOLocalMoveY(visual.get(), visual->localPosition().y + kRiseHeight, kRiseSeconds)
        .OnComplete([self] {
          if (self)
            self->VisualPostionEndedInvoke();
        });
  }
  if (visual->childCount() > 1)
    if (auto* constraint = visual->GetChild(1)->gameObject()->GetComponent<RotationConstraint>())
      constraint->constraintActive = false;
}

void PlayerShooter::VisualPostionEndedInvoke() {
  OnVisualPositioningEnded.Invoke(visual.get());
}

void PlayerShooter::OnButtonPressed(_3DButton* button, Vector3) {
  // With a period of 0.16 a timer at 0.16 is refused and one at 0.17 accepted. The listener
  // reports a held button every frame, so this test alone sets the rate of fire.
  if (!(shootTimer_ > shootPeriod))
    return;
  shootTimer_ = 0.f;  // a press on empty sky restarts the period too
  if (button == nullptr) {
    LogDebug("button null");
    return;
  }
  RaycastHit hit;
  // The listener's ray found a button on the button layer; this one runs from the director with
  // the strike mask and supplies the real point of impact. Both must hit before a volley leaves.
  if (!TargetRay(hit)) {
    LogDebug("not hit");
    return;
  }
  PutTargetOnPos(button, hit);
  // Ropes and ragdolls come with the missions that have them.
  LogDebug("put target on pos");
}

void PlayerShooter::PutTargetOnPos(_3DButton* button, const RaycastHit& hit) {
  // Checked before firing as well as after, because ships or missiles can also run out between
  // presses.
  if (AllShipsDestroyed() || allMissiles.empty()) {
    CompleteEndGame();
    return;
  }
  BattleshipBase* ship = button->GetComponentInParent<BattleshipBase>();
  if (ship != nullptr && ship->destroyedShip) {
    // The press still goes on. The button's colliders go with it: left behind, they would
    // catch the crosshair's ray in front of the ships still afloat behind the wreck.
    for (Collider* collider : button->gameObject()->GetComponents<Collider>())
      Object::Destroy(collider);
    Object::Destroy(button);
  }
  // Goes before the volley: this call is handed targetTransforms, and every missile below takes
  // its target from the end of that list.
  if (ship != nullptr)
    ship->BattleshipHitOperation(targetTransforms, button, hit);
  // The loop may ask for more missiles than remain: with 2 left and 3 per target the third call
  // returns at once. The list was not empty above, so call 0 finds an entry, and that one carries
  // the volley's arrival.
  for (int i = 0; i < missilePerTarget; ++i)
    ShootMissileToTarget(i, hit);
  SetTargetCount();
  // An empty list closes the strike at launch, while the last volley is still in the air.
  if (AllShipsDestroyed() || allMissiles.empty())
    CompleteEndGame();
}

void PlayerShooter::ShootMissileToTarget(int i, const RaycastHit& hit) {
  if (allMissiles.empty())
    return;
  const int count = static_cast<int>(allMissiles.size());
  // Taking the last entry leaves the other indices alone; the random choice gives up that order.
  const int index = useRandomShooting ? Random::Range(0, count) : count - 1;
  MissileParent* parent = allMissiles[static_cast<std::size_t>(index)].get();
  // Copied, so the flight keeps its own target when later presses change the list. With an empty
  // list the target has no ship, and the volley can then deal no damage.
  const TargetData target = targetTransforms.empty() ? TargetData{} : targetTransforms.back();
  // Taken out before the flight begins, so neither another shot of the volley nor the payout can
  // pick the same missile. The counter therefore drops at launch, not on impact.
  allMissiles.erase(allMissiles.begin() + index);
  OnMissileRemove();
  UpdateCounter();
  if (MissileManager* formation = MissileManager::Find())
    formation->OnMissileSentToShip();
  // An entry without a model has already been counted off and reported to the formation; it just
  // has nothing to fly.
  if (parent == nullptr || !parent->missile)
    return;
  Missile* missile = parent->missile.get();
  missile->OnShooted();
  if (missile->rotationConstraint)
    missile->rotationConstraint->constraintActive = false;
  if (missile->_collider) {
    const _3DButtonListener* listener = _3DButtonListener::Find();
    CapsuleCollider* capsule = missile->_collider.get();
    capsule->SetEnabled(true);
    if (listener != nullptr) {
      // Scales the current size rather than a stored one, so it must happen once per missile;
      // removal from allMissiles sees to that.
      capsule->SetRadius(capsule->radius() * listener->_radiusMultiplyMissileCollider);
      capsule->SetHeight(capsule->height() * listener->_heightMultiplyMissileCollider);
    }
  }
  Transform* director = Director();
  Transform* model = missile->transform();
  Transform* slot = parent->transform();
  // The aim point is kept in the director's space and turned back into world space at each step,
  // so it moves with the camera. Without a director the world point is used as it is.
  const Vector3 computedLocPos =
      director != nullptr ? director->InverseTransformPoint(hit.point) : hit.point;
  // The start is kept in the space of the slot's parent for the same reason: the group may move
  // during the flight.
  const Vector3 computedStartLocPos = slot->localPosition();
  const Vector3 scaleBegin = model->localScale();
  const _3DButtonListener* listener = _3DButtonListener::Find();
  const Vector3 scaleFinal =
      scaleBegin * (listener != nullptr ? listener->_missileScaleValue : 1.f);
  // The flight animates the scale itself, and a constraint still following its sources would work
  // against it.
  if (missile->scaleConstraint) {
    Object::Destroy(missile->scaleConstraint.get());
    missile->scaleConstraint = nullptr;
  }
  const Quaternion toward = director != nullptr ? director->rotation() : model->rotation();
  model->SetRotation(Quaternion::Slerp(model->rotation(), toward, kTurnToCamera));

  Ref<Transform> slotRef(slot), modelRef(model), directorRef(director);
  Ref<PlayerShooter> self(this);
  Ref<MissileParent> parentRef(parent);
  auto progress = std::make_shared<float>(0.f);
  // Shared between the two callbacks: the steps write the latest aim point and the completion
  // reads it. It begins at the hit point, so it is valid even if no step has written it.
  auto computedPos = std::make_shared<Vector3>(hit.point);
  Tween flight =
      Tweens::Value(0.f, 1.f, kFlightSeconds, [=](float p) {
        *progress = p;
        // Either transform may be destroyed during the flight; the step then does nothing.
        if (!slotRef || !modelRef)
          return;
        if (directorRef)
          *computedPos = directorRef->TransformPoint(computedLocPos);
        const Transform* holder = slotRef->parent();
        const Vector3 start =
            holder != nullptr ? holder->TransformPoint(computedStartLocPos) : computedStartLocPos;
        // The ease raises the time to the fourth power: half-way through the flight p is 0.0625,
        // so the missile has covered about 6 percent of its way and makes up the rest in a rush at
        // the end.
        const float t = std::clamp(p, 0.f, 1.f);
        slotRef->SetPosition(start + (*computedPos - start) * t);
        modelRef->SetLocalScale(scaleBegin + (scaleFinal - scaleBegin) * t);
        const Quaternion camera = directorRef ? directorRef->rotation() : modelRef->rotation();
        // Each step closes a fifth of the angle still left, so after ten steps about 11 percent
        // remains. The turn thus depends on the number of steps, not on p.
        modelRef->SetRotation(Quaternion::Slerp(modelRef->rotation(), camera, kTurnToCamera));
      }).SetEase(Ease::kInQuart);
  flight.OnComplete([self, parentRef, modelRef, target, computedPos, i] {
    if (modelRef)
      modelRef->gameObject()->SetActive(false);
    // Only the first missile of a volley reports, so three missiles give one hit and one set of
    // effects.
    if (self && i == 0)
      self->OnVolleyArrived(parentRef.get(), target, *computedPos);
    if (parentRef)
      if (MissileManager* formation = MissileManager::Find())
        parentRef->transform()->SetParent(formation->transform(), true);
  });
  // The controller gets the running tween along with the missile, after the completion has been
  // attached.
  if (listener != nullptr && listener->endGamer)
    listener->endGamer->OnMissileShot(parent, kTimeToReach, flight);
}

void PlayerShooter::OnVolleyArrived(MissileParent* parent, const TargetData& target,
                                    Vector3 point) {
  const MissionManager* missions = MissionManager::Find();
  const int missionIndex = missions != nullptr ? missions->currentMissionIndex : 0;
  // The counter starts at 0, so the first volley explodes in either case; with 5 the next are
  // volleys 5 and 10.
  const int every = missionIndex == 0 ? kFirstMissionExplosionEvery : kExplosionEvery;
  const bool underwater =
      missions != nullptr && missions->currentMission &&
      MissionTypeUtil::ShouldUseUnderwaterParticle(missions->currentMission->missionType);
  const bool explosion = particleCounter % every == 0;
  const float scale = target.hitBattleship ? target.hitBattleship->shooterHitParticleScale : 1.f;
  if (explosion) {
    // White needs a multiple of both numbers: volleys 0, 60 and 120 with 5 and 12, but 0, 12 and
    // 24 with 2 and 12.
    const char* name =
        underwater && particleCounter % kWhiteEvery == 0 ? "BigExplosionWhite" : "BigExplosion";
    if (ParticleManager* effects = ParticleManager::Find())
      if (GameObject* effect = effects->Get(name, point, kExplosionParticles, kExplosionSeconds))
        effect->transform()->SetLocalScale(Vector3(kExplosionScale * scale));
  }
  // Counts every volley, with or without an explosion, and only after the choices above have read
  // the old value.
  ++particleCounter;
  RaycastHit hit;
  // The ray is cast again on arrival, because camera and ships may have moved during the flight.
  // Damage needs both something under the crosshair now and a ship recorded at the press.
  const bool struck = TargetRay(hit) && target.hitBattleship;
  if (struck) {
    // The struck piece shows white; chips of it fly with the explosions.
    ImpactFx::Flash(point, hit.collider, kFlashRadius * scale);
    if (explosion) {
      ImpactFx::Debris(point, hit.collider, scale);
      ImpactShake::Kick(kShakeMetres);
    }
    // The collider comes from the new ray, but the ship is hit where the missile came down.
    hit.point = point;
    target.hitBattleship->OnHitBattleship(parent != nullptr ? parent->missile.get() : nullptr, hit);
  } else if (explosion) {
    NearMissSplash(point, scale, underwater);
  }
  // The marker is hidden and goes back to its pool for the next press.
  if (target.targetSpriteTransform)
    Pool::HideAndSendBack(target.targetSpriteTransform->gameObject());
  // With volleys landing 0.17 s apart, the one after a sounding volley stays silent and the next,
  // at 0.34 s, sounds again.
  if (timeSinceLastHaptic > timeSinceLastHapticPeriod) {
    timeSinceLastHaptic = 0.f;
    HapticManager::Haptic(HapticTypes::MediumImpact);
    AudioManager::PlaySound(AudioClipKeys::explosionShip, kImpactVolume, 0.f);
  }
}

// Hides the model but does not close the strike, even when it takes the last missile; that is left
// to a later press.
void PlayerShooter::RemoveRandomMissile() {
  if (allMissiles.empty())
    return;
  const int index = Random::Range(0, static_cast<int>(allMissiles.size()));
  if (MissileParent* parent = allMissiles[static_cast<std::size_t>(index)].get())
    if (parent->missile)
      parent->missile->gameObject()->SetActive(false);
  allMissiles.erase(allMissiles.begin() + index);
  OnMissileRemove();
  UpdateCounter();
}

// Must follow the erase, since it tests for the list having just become empty.
void PlayerShooter::OnMissileRemove() {
  if (allMissiles.empty() && missileCount)
    missileCount->SetActive(false);
}

void PlayerShooter::UpdateCounter() {
  if (missileCountUi)
    missileCountUi->text = std::to_string(allMissiles.size());
}

void PlayerShooter::CompleteEndGame() {
  StartCoroutine(CompleteEndGameCR());
}

Routine PlayerShooter::CompleteEndGameCR() {
  // Each request starts its own coroutine; the flag, set before the first wait, turns the later
  // ones back.
  if (completeRequested)
    co_return;
  completeRequested = true;
  if (_3DButtonListener* listener = _3DButtonListener::Find()) {
    // Disabled, the listener stops polling, so no press arrives during the waits below.
    listener->SetEnabled(false);
    for (const Ref<BattleshipBase>& ship : listener->battleships)
      if (ship)
        ship->OnCompletedEndGame();
  }
  if (CanvasManager* canvas = CanvasManager::Find())
    canvas->OnStrikeCompleted();
  if (allMissiles.empty()) {
    // As long as a flight, so a volley fired with the last missiles can land first.
    co_await WaitForSeconds(kEmptyWait);
  } else {
    if (missileCount && missileCount->transform()->parent() != nullptr)
      missileCount->transform()->parent()->gameObject()->SetActive(false);
    co_await WaitForSeconds(kGoldWait);
    co_await MissileToGoldRoutine();
    co_await WaitForSeconds(kGoldWait);
  }
  // Read after the waits, so damage dealt in the meantime counts towards the result.
  const Mission* mission = Mission::Find();
  if (mission != nullptr && mission->missionCompleted())
    if (CameraManager* cameras = CameraManager::Find())
      if (cameras->confetti)
        cameras->confetti->SetActive(true);
  co_await WaitForSeconds(kPanelWait);
  if (GameManager* game = GameManager::Find())
    game->CompleteRunnerGame();
}

Routine PlayerShooter::MissileToGoldRoutine() {
  // The count is fixed at the start, while the emptiness test covers a list that shrinks during
  // the waits.
  const std::size_t n = allMissiles.size();
  for (std::size_t k = 0; k < n && !allMissiles.empty(); ++k) {
    const int index = Random::Range(0, static_cast<int>(allMissiles.size()));
    // Held by a Ref of its own, because the entry is erased on the next line and the parent is
    // still needed for the animation.
    Ref<MissileParent> parent = allMissiles[static_cast<std::size_t>(index)];
    allMissiles.erase(allMissiles.begin() + index);
    if (parent) {
      parent->gameObject()->SetActive(false);
      if (CanvasManager* canvas = CanvasManager::Find())
        canvas->MoneyAnimation(parent->transform(),
                               [] { MoneyManager::Increment(kGoldPerMissile); });
    }
    // Staggers the coins: 30 missiles take at least 0.6 s.
    co_await WaitForSeconds(kCoinInterval);
  }
}

}  // namespace salvo
