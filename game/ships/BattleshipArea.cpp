#include "game/ships/BattleshipArea.h"

#include <algorithm>
#include <limits>

#include "engine/anim/RotationConstraint.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/SaveRecord.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "game/camera/CameraManager.h"
#include "game/core/Mission.h"
#include "game/core/MissionTypeUtil.h"
#include "game/services/HapticManager.h"
#include "game/services/Pool.h"
#include "game/services/UnderwaterParticle.h"
#include "game/ships/Battleship.h"
#include "game/ships/BattleshipAreaData.h"
#include "game/ships/FragmentBudget.h"
#include "game/ships/SavePiece.h"
#include "game/ships/ShipGroupConnectivity.h"
#include "game/ships/SinkingSection.h"
#include "game/ships/SinkingWake.h"
#include "game/strike/ImpactFx.h"
#include "game/strike/Missile.h"
#include "game/strike/_3DButtonListener.h"

namespace salvo {

namespace {
bool UseUnderwaterParticle() {
  const Mission* mission = Mission::Find();
  return mission != nullptr && MissionTypeUtil::ShouldUseUnderwaterParticle(mission->missionType);
}

EndGamer* CurrentEndGamer() {
  const _3DButtonListener* listener = _3DButtonListener::Find();
  return listener != nullptr ? listener->endGamer.get() : nullptr;
}

// The still body a sinking section gets on its area once its fragments have lost theirs.
bool IsSectionBody(const Rigidbody& body) {
  return body.GetComponent<BattleshipArea>() != nullptr;
}

template <class T>
void Erase(std::vector<Ref<T>>& list, const T* item) {
  // Matches by address and removes duplicates too; an item that is not in the list changes
  // nothing, so callers need not check first.
  std::erase_if(list, [item](const Ref<T>& r) { return r.get() == item; });
}

// The child that holds an effect's underwater variant, or null.
Transform* UnderwaterChild(ParticleSystem* effect) {
  Transform* t = effect->transform();
  return t->childCount() > BattleshipArea::kUnderwaterChild
             ? t->GetChild(BattleshipArea::kUnderwaterChild)
             : nullptr;
}

// Each particle system of the effect's tree emits a tenth as much: rate times 0.1, every
// burst replaced by one at its repeat interval with a tenth of its count (at least 1).
void ThinEffect(ParticleSystem* effect) {
  for (ParticleSystem* system :
       effect->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
    system->emission.rateOverTimeMultiplier *= 0.1f;
    for (ParticleBurst& burst : system->emission.bursts) {
      ParticleBurst thin;
      thin.time = burst.repeatInterval;
      // A count of 25 gives 2.5, cut to 2; a count of 5 gives 0.5, raised to 1, so that no burst
      // vanishes.
      thin.count = static_cast<int>(std::max(0.1f * static_cast<float>(burst.count), 1.f));
      burst = thin;
    }
  }
}
}  // namespace

void BattleshipArea::Author() {
  childRbs.clear();
  explodableChildRb.clear();
  damageParticles.clear();
  const int shipPieceLayer = Layers::NameToLayer("ShipPiece");
  const int particleLayer = Layers::NameToLayer("Particle");
  for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true)) {
    const Transform* parent = system->transform()->parent();
    // A system directly under another is part of that effect's tree. Listed by itself it would be
    // placed apart from its parent and thinned twice in Start.
    const bool parentHasSystem =
        parent != nullptr && parent->gameObject()->GetComponent<ParticleSystem>() != nullptr;
    if (system->gameObject()->layer() == particleLayer && !parentHasSystem)
      damageParticles.emplace_back(system);
  }
  for (Rigidbody* body : GetComponentsInChildren<Rigidbody>(true)) {
    GameObject* object = body->gameObject();
    // Without _DOLayerSet the layer decides which bodies are fragments; with it each body found is
    // taken and moved to that layer.
    if (!_DOLayerSet && object->layer() != shipPieceLayer)
      continue;
    childRbs.emplace_back(body);
    if (_DOLayerSet && shipPieceLayer >= 0)
      object->SetLayer(shipPieceLayer);
    // Tagged pieces stay in childRbs, so they still go down with the area, but no random draw can
    // choose them.
    if (!object->CompareTag(nonExplodableShipPieceTag))
      explodableChildRb.emplace_back(body);
  }
}

// Health and damage are forwarded to the ship, so its areas share one total: a hit on one brings
// the others closer to breaking as well.
float BattleshipArea::shipHealth() const {
  return battleship->shipHealth;
}
void BattleshipArea::SetShipHealth(float health) {
  battleship->shipHealth = health;
}
int BattleshipArea::DamageCount() const {
  return battleship->DamageCount();
}
int BattleshipArea::maxDamageCount() const {
  return battleship->maxDamageCount;
}

void BattleshipArea::SetDamageCount(int value) {
  LogDebug("damageCount: " + std::to_string(value) + " (" + gameObject()->name() + ")");
  battleship->SetDamageCount(value);
}

int BattleshipArea::LiveExplodableCount() const {
  // A destroyed fragment can stay in the list as an empty handle, so the list's size would
  // overstate what is left.
  return static_cast<int>(std::count_if(explodableChildRb.begin(), explodableChildRb.end(),
                                        [](const Ref<Rigidbody>& r) { return bool(r); }));
}

void BattleshipArea::RemoveExplodable(const Rigidbody* body) {
  Erase(explodableChildRb, body);
}

BattleshipArea::BattleshipArea() = default;
BattleshipArea::~BattleshipArea() = default;

void BattleshipArea::Awake() {
  // Most of the methods below use this without a null test, the save key included.
  battleship = Ref<Battleship>(GetComponentInParent<Battleship>(true));
  SALVO_ASSERT(battleship, "a warship area needs a Battleship on an ancestor");
}

std::string BattleshipArea::DataKey() const {
  // Ship 2 and area 0 give "battleship2areaData0". AreaDataIndex comes from Battleship::Author.
  return "battleship" + std::to_string(battleship->battleshipIndex) + "areaData" +
         std::to_string(AreaDataIndex);
}

void BattleshipArea::Start() {
  // Copied before any hit sorts damageParticles by distance. Saved indices refer to this order, so
  // they name the same effect after the next load.
  untouchedDamageParticles = damageParticles;
  // Thinning multiplies the current rate, so it may run just once per effect: a second pass would
  // leave a hundredth.
  for (const Ref<ParticleSystem>& effect : damageParticles)
    if (effect)
      ThinEffect(effect.get());

  const BattleshipAreaData saved = SaveFile::Load(DataKey(), BattleshipAreaData{});
  // A record from another warship level is ignored, and the area then starts without hits or
  // effects.
  if (saved.shipLevel == Battleship::CurrentBattleshipLevel() &&
      saved.battleshipIndex == battleship->battleshipIndex) {
    LocalDamageCount = saved.LocalDamageCount;
    const bool underwater = UseUnderwaterParticle();
    for (const ParticleData& data : saved.savedParticleData) {
      // An index can be -1, written for an effect that was not in the list, or lie past the end if
      // the list has since become shorter. Such entries are skipped.
      if (data.particleIndex < 0 ||
          data.particleIndex >= static_cast<int>(untouchedDamageParticles.size()) ||
          !untouchedDamageParticles[static_cast<std::size_t>(data.particleIndex)]) {
        LogWarning("out of: " + std::to_string(data.particleIndex) + " (" + gameObject()->name() +
                   ")");
        continue;
      }
      ParticleSystem* effect =
          untouchedDamageParticles[static_cast<std::size_t>(data.particleIndex)].get();
      // Counting as placed, the effect keeps its position on later hits and is written again at
      // the next save.
      placedParticles.push_back({Ref<ParticleSystem>(effect), data.hasWeakPoint});
      Transform* t = effect->transform();
      // The saved pose is local to the ship, so the parent has to be set before the pose is
      // applied.
      t->SetParent(battleship->transform(), true);
      t->SetLocalPositionAndRotation(data.particleLocPos, data.particleLocRot);
      if (underwater) {
        if (Transform* child = UnderwaterChild(effect)) {
          // Set before the child is activated, because UnderwaterParticle::Awake turns the
          // effect's parent unless it finds this flag.
          if (auto* variant = child->gameObject()->GetComponent<UnderwaterParticle>())
            variant->enabledBySave = true;
          child->gameObject()->SetActive(true);
        }
      } else {
        // The zero normal has no influence here: ShowEffect reads it in the underwater case alone.
        ShowEffect(effect, false, Vector3(0.f));
      }
    }
  }
  if (Event<>* presented = Battleship::CompletePanelPresentedList())
    presented->AddListener(this, &BattleshipArea::OnCompletePanelPresented);
}

void BattleshipArea::OnDisable() {
  // Deactivated while its section is handed over (its routine stops with it): the rest goes
  // at once, so the section is never left half in the physics. Not when it is destroyed.
  if (section_ && !gameObject()->isDestroyed() && !gameObject()->activeInHierarchy()) {
    section_->Finish();
    section_.reset();
    StartSink();
  }
}

void BattleshipArea::OnDestroy() {
  // Fragments parked out of the area while its section was handed over go with it.
  if (section_)
    section_->DestroyParked();
  section_.reset();
  if (Event<>* presented = Battleship::CompletePanelPresentedList())
    presented->RemoveListener(this, &BattleshipArea::OnCompletePanelPresented);
}

void BattleshipArea::OnCompletePanelPresented() {
  if (battleship->destroyedShip || LocalDamageCount == 0)
    return;
  BattleshipAreaData data;
  data.LocalDamageCount = LocalDamageCount;
  for (const PlacedParticle& placed : placedParticles) {
    if (!placed.particle)
      continue;
    // Searched in the load-time order, since hits keep rearranging damageParticles. The third
    // effect of that order is saved as 2.
    const auto found = std::find(untouchedDamageParticles.begin(), untouchedDamageParticles.end(),
                                 placed.particle);
    ParticleData saved;
    saved.particleIndex = found == untouchedDamageParticles.end()
                              ? -1
                              : static_cast<int>(found - untouchedDamageParticles.begin());
    saved.particleLocPos = placed.particle->transform()->localPosition();
    saved.particleLocRot = placed.particle->transform()->localRotation();
    saved.hasWeakPoint = placed.hasWeakPoint;
    data.savedParticleData.push_back(saved);
  }
  // Start accepts the record only if this index and the level below both match.
  data.battleshipIndex = battleship->battleshipIndex;
  data.shipLevel = Battleship::CurrentBattleshipLevel();
  SaveFile::Save(DataKey(), data);
}

void BattleshipArea::DestroyBattleshipArea(bool childcall, Missile* destroyerMissile,
                                           const RaycastHit& hit) {
  if (!isAlive)
    return;
  std::vector<Ref<Missile>>& taken = *takenMissiles;
  if (destroyerMissile != nullptr) {
    const Ref<Missile> missile(destroyerMissile);
    if (!childcall && std::find(taken.begin(), taken.end(), missile) != taken.end())
      return;
    taken.push_back(missile);
  }
  if (!childcall) {
    if (destroyerMissile != nullptr && DamageCount() < maxDamageCount())
      DamageBattleshipArea(destroyerMissile, hit);
    if (destroyerMissile == nullptr)
      SetDamageCount(maxDamageCount());
  }
  if (DamageCount() < maxDamageCount())
    return;

  isAlive = false;
  // The weak point markers go home first: they ride on fragments that sink or fall away.
  battleship->ReturnWeakMarkers();
  if (sinkShipNoPhysic) {
    SinkShipWithoutPhysic();
  } else {
    ReleaseFragments(isFlyingArea);
  }
  // The soldiers standing on the area (BasicRagdollController::KillMan) come with the
  // ragdolls.
  SetShipHealth(0.f);
  battleship->OnHealthUpdated();
  HidePlacedEffects();
  battleship->DestroyShip(false);
}

void BattleshipArea::DestroyBattleshipAreaByAdditional() {
  isAlive = false;
  battleship->ReturnWeakMarkers();
  ReleaseFragments(false);
  SetShipHealth(0.f);
  battleship->OnHealthUpdated();
  HidePlacedEffects();
  battleship->DestroyShip(false);
}

void BattleshipArea::ReleaseFragments(bool push) {
  // The list is passed by value: the coroutine can run over several frames and needs a copy that
  // later changes to childRbs cannot disturb.
  StartCoroutine(ReleaseFragmentsCR(childRbs, push));
}

Routine BattleshipArea::ReleaseFragmentsCR(std::vector<Ref<Rigidbody>> bodies, bool push) {
  // As many fragments a frame as the shared budget allows, the first ones at once.
  const float force = battleship->isOnetime ? kFlyingPushOnetime : kFlyingPush;
  std::size_t next = 0;
  while (next < bodies.size()) {
    // With 50 bodies and 20 granted each frame, they go in groups of 20, 20 and 10. A grant of 0
    // just waits for the next frame.
    const int granted = FragmentBudget::Take(static_cast<int>(bodies.size() - next));
    for (int i = 0; i < granted; ++i, ++next) {
      Rigidbody* body = bodies[next].get();
      if (body == nullptr)
        continue;
      PreExplosion(body);
      // Pushed after PreExplosion, since a kinematic body does not respond to forces.
      if (push)
        body->AddExplosionForce(force, body->transform()->position(), kFlyingPushRadius);
    }
    if (next < bodies.size())
      co_await NextFrame();
  }
}

void BattleshipArea::HidePlacedEffects() {
  for (const PlacedParticle& placed : placedParticles)
    if (placed.particle)
      placed.particle->gameObject()->SetActive(false);
}

void BattleshipArea::ShowEffect(ParticleSystem* effect, bool underwater, Vector3 hitNormal) {
  if (underwater) {
    if (Transform* child = UnderwaterChild(effect)) {
      // The normal has to be in place before the activation below, because Awake reads it as the
      // variant wakes. Awake runs once, so a later hit does not turn the effect again.
      if (auto* variant = child->gameObject()->GetComponent<UnderwaterParticle>())
        variant->hitNormal = hitNormal;
      child->gameObject()->SetActive(true);
    }
    // Underwater the effect's own system is not played, even when it has no variant to show.
    return;
  }
  effect->Play();
  if (Collider* collider = effect->gameObject()->GetComponent<Collider>())
    collider->SetEnabled(true);
}

void BattleshipArea::DamageBattleshipArea(Missile* missile, const RaycastHit& hit) {
  storedMissile = Ref<Missile>(missile);
  TryHitWeakTarget(hit);
  LogDebug("damage battleship (" + gameObject()->name() + ")");
  if (!battleship->DamageOnlyByExplodable) {
    SetDamageCount(DamageCount() + Battleship::DamagePerHit());
    ++LocalDamageCount;
  }
  HapticManager::Haptic(HapticTypes::LightImpact);

  if (!damageParticles.empty()) {
    const int count = static_cast<int>(damageParticles.size());
    const Vector3 from = missile->transform()->position();
    const auto distance = [&from](const Ref<ParticleSystem>& p) {
      return p ? glm::distance(p->transform()->position(), from)
               : std::numeric_limits<float>::infinity();
    };
    std::stable_sort(damageParticles.begin(), damageParticles.end(),
                     [&distance](const Ref<ParticleSystem>& a, const Ref<ParticleSystem>& b) {
                       return distance(a) < distance(b);
                     });
    // Effects grow with the area's own hits: one at first, all of them after
    // 5 x maxDamageCount hits (the ship breaks long before).
    const float share = maxDamageCount() > 0
                            ? std::clamp(static_cast<float>(LocalDamageCount) /
                                             (static_cast<float>(maxDamageCount()) * 5.f),
                                         0.f, 1.f)
                            : 1.f;
    const int shown = static_cast<int>(static_cast<float>(count - 1) * share) + 1;
    const bool underwater = UseUnderwaterParticle();
    for (int i = 0; i < shown; ++i) {
      ParticleSystem* effect = damageParticles[static_cast<std::size_t>(i)].get();
      if (effect == nullptr)
        continue;
      const bool placed =
          std::any_of(placedParticles.begin(), placedParticles.end(),
                      [effect](const PlacedParticle& p) { return p.particle.get() == effect; });
      if (!placed) {
        placedParticles.push_back({Ref<ParticleSystem>(effect), false});
        effect->transform()->SetPosition(hit.point);
        effect->transform()->SetParent(battleship->transform(), true);
      }
      ShowEffect(effect, underwater, hit.normal);
      GrowEffect(effect);
    }
  }

  const int max = maxDamageCount();
  SetShipHealth(max == 0
                    ? 1.f
                    : 1.f - std::clamp(static_cast<float>(DamageCount()) / static_cast<float>(max),
                                       0.f, 1.f));

  if (Random::value() > 1.f - explodeProbability && LiveExplodableCount() > 0) {
    // A sunk section's body (a wreck the missile passed through, or the ray met in front of
    // this ship) is no fragment: made dynamic, the whole section fell out of its sink.
    std::vector<Ref<Rigidbody>> passed = missile->collidedShipPieces;
    std::erase_if(passed, [](const Ref<Rigidbody>& body) { return body && IsSectionBody(*body); });
    Rigidbody* struck = nullptr;
    if (hit.collider != nullptr &&
        !hit.collider->gameObject()->CompareTag(nonExplodableShipPieceTag))
      struck = hit.collider->attachedRigidbody();
    if (struck != nullptr && IsSectionBody(*struck))
      struck = nullptr;
    for (const Ref<Rigidbody>& body : passed)
      if (body)
        PreExplosion(body.get());
    if (missile->collidedShipPieces.empty())
      LogDebug("missile.collidedShipPieces: 0 (" + missile->gameObject()->name() + ")");
    if (struck != nullptr)
      PreExplosion(struck);
    for (const Ref<Rigidbody>& body : passed)
      if (body)
        ExplodeExplodableRb(body.get(), hit, false);
    if (struck != nullptr)
      ExplodeExplodableRb(struck, hit, false);
  }

  if (EndGamer* endGamer = CurrentEndGamer())
    endGamer->OnHitMissile(hit.point);
  battleship->OnTakenDamage();
}

void BattleshipArea::TryHitWeakTarget(const RaycastHit& hit) {
  std::vector<TargetData>& targets = battleship->addedWeakTargets;
  auto nearest = targets.end();
  float best = std::numeric_limits<float>::infinity();
  for (auto it = targets.begin(); it != targets.end(); ++it) {
    if (!it->targetSpriteTransform)
      continue;
    const float d = glm::distance(it->targetSpriteTransform->position(), hit.point);
    if (d < best) {
      best = d;
      nearest = it;
    }
  }
  if (nearest == targets.end())
    return;
  Transform* marker = nearest->targetSpriteTransform.get();
  // Distance across the view: depth along the camera's forward axis does not count.
  Vector3 offset = marker->position() - hit.point;
  if (const CameraManager* director = CameraManager::Find()) {
    const Vector3 forward = director->transform()->forward();
    offset -= glm::dot(offset, forward) * forward;
  }
  if (!(battleship->weakTargetDistance > glm::length(offset)))
    return;

  SetDamageCount(DamageCount() + Battleship::DamagePerHit());
  targets.erase(nearest);
  if (Rigidbody* body = marker->gameObject()->GetComponentInParent<Rigidbody>(true)) {
    Erase(battleship->weakTargetHavingExplodableRb, body);
    // Made dynamic first, so the weak point's fragment really falls away.
    PreExplosion(body);
    ExplodeExplodableRb(body, hit, false);
    RemoveExplodable(body);
  }
  if (Pool* pool = Pool::Find())
    pool->SendBack(marker->gameObject());
  marker->gameObject()->SetActive(false);
  if (targets.empty())
    battleship->OnWeakTargetsExhausted();
}

void BattleshipArea::PreExplosion(Rigidbody* explodable) {
  explodable->SetIsKinematic(false);
  explodable->SetCollisionGroup(ShipGroupConnectivity::kLooseFragmentGroup);
  // Gravity doubles as the mark of a loose fragment: ExplodeExplodableRb and ConnectedHighestCheck
  // read it to tell what has already been freed.
  explodable->SetUseGravity(true);
  // A loose fragment links with nothing any more, so its trigger copy (met at load by its
  // neighbours) is switched off: tracking the contacts of hundreds of falling copies was
  // most of the cost of a wreck's falling frames.
  for (Collider* collider : explodable->gameObject()->GetComponentsInChildren<Collider>())
    if (collider->isTrigger() && collider->attachedRigidbody() == explodable)
      collider->SetEnabled(false);
}

void BattleshipArea::ExplodeExplodableRb(Rigidbody* explodable, const RaycastHit& hit,
                                         bool connectedCall) {
  // A fragment of another area (a neighbour, a piece the missile passed through, the struck
  // piece of the next area) breaks off through its own area, so it leaves that area's lists
  // and can never be drawn again as an explodable or a weak point.
  if (BattleshipArea* owner = OwnerOf(explodable); owner != this) {
    owner->ExplodeExplodableRb(explodable, hit, connectedCall);
    return;
  }
  StartCoroutine(ExplodeExplodableRbCR(Ref<Rigidbody>(explodable), hit.normal));
  if (connectedCall)
    return;
  // Only the first fragment of a chain drags its still-frozen neighbours along.
  const ShipGroupConnectivity* node = explodable->GetComponent<ShipGroupConnectivity>();
  if (node == nullptr)
    return;
  const std::vector<Ref<ShipGroupConnectivity>> neighbours = node->connectedPieces;
  std::vector<Ref<ShipGroupConnectivity>> buffered;
  for (const Ref<ShipGroupConnectivity>& cn : neighbours) {
    Rigidbody* body = cn ? cn->rb.get() : nullptr;
    if (body == nullptr)
      continue;
    if (body->useGravity()) {
      ConnectedHighestCheck(cn.get(), hit);
    } else if (Random::value() < connectedExplodeProbability) {
      PreExplosion(body);
      ExplodeExplodableRb(body, hit, true);
      buffered.insert(buffered.end(), cn->connectedPieces.begin(), cn->connectedPieces.end());
    } else {
      ConnectedHighestCheck(cn.get(), hit);
    }
  }
  for (const Ref<ShipGroupConnectivity>& cn : buffered)
    if (cn)
      ConnectedHighestCheck(cn.get(), hit);
}

void BattleshipArea::ConnectedHighestCheck(ShipGroupConnectivity* cn, const RaycastHit& hit) {
  Rigidbody* body = cn != nullptr ? cn->rb.get() : nullptr;
  if (body == nullptr || body->useGravity() || !cn->IsHighestOnNeighbours())
    return;
  PreExplosion(body);
  ExplodeExplodableRb(body, hit, true);
}

BattleshipArea* BattleshipArea::OwnerOf(Rigidbody* fragment) {
  // A neighbour may belong to the next area: that area keeps its own lists.
  BattleshipArea* owner = fragment->gameObject()->GetComponentInParent<BattleshipArea>(true);
  // A fragment already detached from the ship has no area above it, so the calling area handles
  // it.
  return owner != nullptr ? owner : this;
}

Routine BattleshipArea::ExplodeExplodableRbCR(Ref<Rigidbody> explodable, Vector3 hitNormal) {
  // The fragment's new physics state is in effect before forces are added.
  co_await WaitForFixedUpdate();
  Rigidbody* body = explodable.get();
  if (body == nullptr)
    co_return;
  const EndGamer* endGamer = CurrentEndGamer();
  if (endGamer != nullptr && endGamer->useRandomExplodableExplosion)
    body->AddForce(kRandomExplosionSpeed * hitNormal, ForceMode::kVelocityChange);
  RemoveExplodable(body);
  gravityAppliedExplodables.push_back(explodable);
  if (gravityAppliedExplodables.size() == 1) {
    const float step = Time::fixedDeltaTime();
    CancelInvoke("ExplodableGravityApplier");
    InvokeRepeating("ExplodableGravityApplier", &BattleshipArea::ExplodableGravityApplier, step,
                    step);
  }
  if (auto* node = body->GetComponent<ShipGroupConnectivity>())
    node->OnFallingApartPiece();
  OnExplodableExploded.Invoke(body);
  if (auto* saved = body->GetComponent<SavePiece>()) {
    saved->OnDetached();
    Collider* collider = body->GetComponent<Collider>();
    if (collider == nullptr)
      collider = body->GetComponentInChildren<Collider>();
    StartCoroutine(ShowOffDeadPiece(Ref<MeshRenderer>(body->GetComponent<MeshRenderer>()),
                                    Ref<Collider>(collider)));
    body->transform()->SetParent(nullptr, true);
  }
  if (battleship->DamageOnlyByExplodable) {
    battleship->SetDamageCount(battleship->DamageCount() + 1);
    LogDebug("Damage count: " + std::to_string(battleship->DamageCount()));
  }
  if (auto* facing = body->gameObject()->GetComponentInChildren<RotationConstraint>(true))
    facing->gameObject()->SetActive(false);
  battleship->OnWeakPointFragmentLost(body);
  battleship->CheckLivePartsAtEndOfFrame();
}

Routine BattleshipArea::JoinSectionCR() {
  // A slice of the section a frame, shared by every ship (SinkingSection): all of it in one
  // frame cost some 5-8 ms, the bodies' removal in the next 3-5 ms. The first slice is
  // parked at once; the area's body comes a frame later at the earliest, and the sink
  // starts once the last fragment has joined: until then the section stands still.
  while (!section_->Park(FragmentBudget::TakeSectionSteps(section_->leftToPark()))) {
    co_await NextFrame();
    if (!section_)
      co_return;
  }
  co_await NextFrame();
  if (!section_)
    co_return;
  section_->AddBody();
  while (!section_->Join(FragmentBudget::TakeSectionSteps(section_->leftToJoin()))) {
    co_await NextFrame();
    if (!section_)
      co_return;
  }
  // At the end of the frame, as when the section left the physics at once: the sink's first
  // move comes with the next frame.
  co_await WaitForEndOfFrame();
  if (!section_)
    co_return;
  section_.reset();
  StartSink();
}

void BattleshipArea::StartSink() {
  Transform* t = transform();
  // The hull goes down and lists over the same sink time.
  DOLocalMoveY(t, t->localPosition().y + sinkRelativeValue, sinkTime).SetEase(sinkEase);
  if (sinkRotate)
    DOLocalRotate(t, locRotateSink, sinkTime).SetEase(sinkRotateEase);
  SinkingWake::Begin(t, SectionHalfSize(), sinkTime);
}

Vector3 BattleshipArea::SectionHalfSize() const {
  // The area's button covers it (a little larger); without one, a guess of a hull third.
  if (const Transform* button = transform()->Find("button"))
    if (const auto* box = button->gameObject()->GetComponent<BoxCollider>())
      return box->size() * 0.5f;
  return Vector3(4.f, 3.f, 8.f);
}

Routine BattleshipArea::ShowOffDeadPiece(Ref<MeshRenderer> mesh, Ref<Collider> collider) {
  co_await WaitForSeconds(ShowOffTimeAfterPieceDead);
  // The piece is hidden and stops colliding but is not destroyed. Both handles are tested because
  // either component can vanish during the wait.
  if (mesh)
    mesh->SetEnabled(false);
  if (collider)
    collider->SetEnabled(false);
}

void BattleshipArea::ExplodableGravityApplier() {
  std::erase_if(gravityAppliedExplodables, [](const Ref<Rigidbody>& r) { return !r; });
  // Four times gravity on top of gravity: broken-off fragments fall at five times its pull,
  // whatever their mass.
  const Vector3 extra = kExtraGravityFactor * Physics::gravity();
  for (const Ref<Rigidbody>& body : gravityAppliedExplodables)
    body->AddForce(extra, ForceMode::kAcceleration);
  SplashFallenPieces();
}

void BattleshipArea::GrowEffect(ParticleSystem* effect) {
  // The fire of a part grows with the ship's damage: up to kFireGrowth times its size.
  Transform* t = effect->transform();
  auto found = std::find_if(effectBaseScales_.begin(), effectBaseScales_.end(),
                            [effect](const auto& e) { return e.first.get() == effect; });
  if (found == effectBaseScales_.end()) {
    effectBaseScales_.emplace_back(Ref<ParticleSystem>(effect), t->localScale());
    found = std::prev(effectBaseScales_.end());
  }
  const int max = maxDamageCount();
  const float damage =
      max > 0 ? std::clamp(static_cast<float>(DamageCount()) / static_cast<float>(max), 0.f, 1.f)
              : 0.f;
  t->SetLocalScale(found->second * (1.f + (kFireGrowth - 1.f) * damage));
}

void BattleshipArea::SplashFallenPieces() {
  const Mission* mission = Mission::Find();
  if (mission == nullptr || !mission->waterTransform || UseUnderwaterParticle())
    return;
  const float water = mission->waterTransform->position().y;
  for (const Ref<Rigidbody>& body : gravityAppliedExplodables) {
    Rigidbody* piece = body.get();
    if (piece == nullptr || piece->isKinematic())
      continue;
    const Vector3 at = piece->transform()->position();
    if (at.y > water || at.y < water - kSplashDepth || piece->velocity().y >= 0.f)
      continue;
    if (std::find(splashed_.begin(), splashed_.end(), piece) != splashed_.end())
      continue;
    splashed_.push_back(piece);
    // A cluster falling together makes a few splashes, not one each.
    const float now = static_cast<float>(Time::time());
    if (now < nextSplash_)
      continue;
    nextSplash_ = now + kSplashInterval;
    ImpactFx::Splash(Vector3(at.x, water, at.z), kPieceSplashScale, false);
  }
}

void BattleshipArea::SinkShipWithoutPhysic() {
  // The fragments' children and nodes go, then their bodies, a slice a frame; the sink
  // starts when the section is one body (JoinSectionCR).
  section_ = std::make_unique<SinkingSection>(*this, childRbs);
  StartCoroutine(JoinSectionCR());
}

}  // namespace salvo
