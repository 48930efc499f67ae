/*
 * Runs a warship through a mission: it restores stored damage, takes hits, offers weak points and
 * breaks up. Start either removes a ship already destroyed or loads its record, then begins
 * choosing weak point fragments, whose markers appear when the end game opens. Hits go to the
 * nearest area, while lost fragments can bring new weak points or the end of the ship. Destruction
 * goes through DestroyShip, which sets destroyedShip first so that later or nested calls do
 * nothing. The damage record is written when the complete panel appears.
 */
#include "game/ships/Battleship.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/anim/RotationConstraint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveRecord.h"
#include "engine/time/Routine.h"
#include "game/core/BattleshipLevelManager.h"
#include "game/core/Extension.h"
#include "game/core/MissionManager.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticManager.h"
#include "game/services/Pool.h"
#include "game/ships/BattleshipArea.h"
#include "game/ships/BattleshipData.h"
#include "game/ships/BattleshipFire.h"
#include "game/ships/BattleshipPhysic.h"
#include "game/ships/SavePiece.h"
#include "game/strike/PlayerShooter.h"
#include "game/strike/_3DButton.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/UpgradeManager.h"

namespace salvo {

namespace {
// Index 2 gives the key "BattleshipData2"; ships with the same battleshipIndex would share one
// record.
std::string DataKey(int battleshipIndex) {
  return "BattleshipData" + std::to_string(battleshipIndex);
}

void Deactivate(const Ref<Transform>& t) {
  if (t)
    t->gameObject()->SetActive(false);
}

// Hidden and given back to its pool (the pool activates it again when it hands it out).
void ReturnMarker(const Ref<Transform>& marker) {
  if (!marker)
    return;
  Pool::HideAndSendBack(marker->gameObject());
}

// A weak point marker from the pool "weakTargetNoText" under parent, at its origin, with
// its text (first child) hidden.
Transform* PlaceWeakMarker(Transform* parent) {
  Pool* pool = Pool::Find();
  if (pool == nullptr)
    return nullptr;
  GameObject* marker = pool->Get("weakTargetNoText");
  if (marker == nullptr)
    return nullptr;
  Transform* t = marker->transform();
  // As a child of the fragment the marker moves with it, and OnWeakPointFragmentLost later finds
  // the marker by this same parent.
  t->SetParent(parent, false);
  t->SetLocalPosition(Vector3(0.f));
  if (t->childCount() > 0)
    t->GetChild(0)->gameObject()->SetActive(false);
  return t;
}
}  // namespace

// shipOutline and healthParent must be assigned before this runs, as the renderer and hasHealthUi
// are taken from them. Clearing the list first lets it run again without doubling the areas, and
// AreaDataIndex restarts at 0 in the order the children are returned.
void Battleship::Author() {
  battleshipAreas.clear();
  int index = 0;
  for (BattleshipArea* area : GetComponentsInChildren<BattleshipArea>(true)) {
    area->AreaDataIndex = index++;
    battleshipAreas.emplace_back(area);
  }
  battleshipFire = Ref<BattleshipFire>(GetComponent<BattleshipFire>());
  hasFire = static_cast<bool>(battleshipFire);
  Transform* parent = transform()->parent();
  battleshipPath = Ref<SplineFollower>(
      parent != nullptr ? parent->gameObject()->GetComponent<SplineFollower>() : nullptr);
  hasPath = static_cast<bool>(battleshipPath);
  shipOutlineRenderer = Ref<MeshRenderer>(
      shipOutline ? shipOutline->gameObject()->GetComponent<MeshRenderer>() : nullptr);
  hasHealthUi = static_cast<bool>(healthParent);
}

int Battleship::DamagePerHit() {
  const UpgradeManager* upgrades = UpgradeManager::Find();
  return (upgrades != nullptr ? upgrades->CurrentGunLevel : 0) + 1;
}

int Battleship::CurrentMissionIndex() {
  const MissionManager* missions = MissionManager::Find();
  return missions != nullptr ? missions->currentMissionIndex : 0;
}

int Battleship::CurrentBattleshipLevel() {
  const BattleshipLevelManager* levels = BattleshipLevelManager::Find();
  return levels != nullptr ? levels->BattleshipLevel : 0;
}

// The pointer leads into the panel, so Start and OnDestroy each fetch it again instead of keeping
// it. By OnDestroy the panel may be gone, and then there is nothing to remove.
Event<>* Battleship::CompletePanelPresentedList() {
  CanvasManager* canvas = CanvasManager::Find();
  if (canvas == nullptr || !canvas->completePanel)
    return nullptr;
  return &canvas->completePanel->OnCompletePanelPresented;
}

void Battleship::SetDamageCount(int value) {
  _DamageCount = value;
  LogDebug("damage count set to: " + std::to_string(value));
}

// With a targetCount of 4 and CurrentGunLevel 2, this is 4 * 3 = 12.
int Battleship::damageCanBeGiven() const {
  const PlayerShooter* shooter = PlayerShooter::Find();
  return (shooter != nullptr ? shooter->targetCount : 0) * DamagePerHit();
}

void Battleship::Start() {
  if (!*delayedShake)
    delayedShake = Prefs::GetInt("delayedShake", 0) == 1;
  if (shipOutline) {
    if (shipOutlineRenderer)
      shipOutlineRenderer->SetEnabled(false);
    SetOutlinesEnabled(false);
  }
  if (Event<>* presented = CompletePanelPresentedList())
    presented->AddListener(this, &Battleship::OnCompletePanelPresented);
  // This test comes before the health bar and the record: a ship destroyed in an earlier attempt
  // is switched off and starts no search for weak points.
  if (Prefs::GetInt(GetShipDestroyKey(CurrentMissionIndex()), 0) == 1) {
    DestroyShip(true);
    return;
  }
  if (hasHealthUi) {
    if (healthFill)
      Extension::InitializeForFill(healthFill.get());
    ActivateHealthUi();
  }
  const BattleshipData saved = SaveFile::Load(DataKey(battleshipIndex), BattleshipData{});
  // A record made at another warship level is ignored, and the ship starts with health 1 and its
  // count untouched. For example, a record of level 0 is skipped once the level is 1.
  if (saved.shipLevel == CurrentBattleshipLevel()) {
    SetDamageCount(saved.DamageCount);
    shipHealth = saved.shipHealth;
    OnHealthUpdated();
  } else {
    shipHealth = 1.f;
  }
  if (!isOnetime)
    StartCoroutine(PreSetupOneTimeWeakPointsCR());
}

void Battleship::OnDestroy() {
  if (Event<>* presented = CompletePanelPresentedList())
    presented->RemoveListener(this, &Battleship::OnCompletePanelPresented);
}

// A destroyed ship writes no record, because its flag or the raised warship level already carries
// the result. The level saved with the damage is what Start compares.
void Battleship::OnCompletePanelPresented() {
  if (destroyedShip)
    return;
  SaveFile::Save(DataKey(battleshipIndex),
                 BattleshipData{shipHealth, _DamageCount, CurrentBattleshipLevel()});
}

void Battleship::OnHitBattleship(Missile* hitMissile, const RaycastHit& hit) {
  if (BattleshipArea* area = GetClosestBattleshipArea(hit.point))
    area->DestroyBattleshipArea(false, hitMissile, hit);
}

// The strict comparison keeps the earlier of two equals: distances 12, 7 and 7 pick the second
// area. isAlive is not tested, so a hit can go to an area already broken.
BattleshipArea* Battleship::GetClosestBattleshipArea(Vector3 refPos) const {
  BattleshipArea* closest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (const Ref<BattleshipArea>& area : battleshipAreas) {
    if (!area)
      continue;
    const float d = glm::distance(area->transform()->position(), refPos);
    if (d < best) {
      best = d;
      closest = area.get();
    }
  }
  return closest;
}

void Battleship::DestroyShip(bool initialDestroy) {
  if (destroyedShip)
    return;
  // Set before anything breaks, because breaking an area can lead back here and that second call
  // must return at once.
  destroyedShip = true;
  // A ship destroyed earlier is only hidden and has its numbers filled in, with no sound, no
  // breaking areas and nothing stored again. Health is set to 0 before OnHealthUpdated, which
  // hides the bar at exactly that value.
  if (initialDestroy) {
    shipHealth = 0.f;
    gameObject()->SetActive(false);
    SetDamageCount(maxDamageCount);
    OnHealthUpdated();
    return;
  }
  if (hasPhysics && battleshipPhysic)
    battleshipPhysic->InitializeForExplosion();
  if (hasPath && battleshipPath)
    battleshipPath->SetEnabled(false);
  Deactivate(weakTargetTransform);
  // The markers go back before the areas break. With addedWeakTargets empty,
  // OnWeakPointFragmentLost sees nothing shown and starts no new set for a ship that is going
  // down.
  ReturnWeakMarkers();
  AudioManager::PlaySound(AudioClipKeys::destroyShip, 0.3f);
  HapticManager::Haptic(HapticTypes::Success);
  for (const Ref<BattleshipArea>& area : battleshipAreas)
    if (area)
      area->DestroyBattleshipArea(true, nullptr, RaycastHit{});
  for (const Ref<BattleshipArea>& area : additionalBattleshipAreas)
    if (area)
      area->DestroyBattleshipAreaByAdditional();
  const _3DButtonListener* listener = _3DButtonListener::Find();
  // While other ships remain, the stored flag makes Start remove this one next time. Without a
  // listener the level goes up, just as it does after the last ship.
  if (listener != nullptr && !listener->destroyedAllShips()) {
    Prefs::SetInt(GetShipDestroyKey(CurrentMissionIndex()), 1);
  } else if (BattleshipLevelManager* levels = BattleshipLevelManager::Find()) {
    // The last ship of the list: the next attempt places fresh ships instead.
    levels->IncreaseBattleshipLevel();
  }
  SetOutlinesEnabled(false);
  BattleshipBase::DestroyShip(false);
}

// The bar goes only at exactly 0; a remainder such as 0.001 keeps it and the outlines on. Without
// a health UI the outlines are left for DestroyShip or the end of the strike.
void Battleship::OnHealthUpdated() {
  BattleshipBase::OnHealthUpdated();
  if (!hasHealthUi || shipHealth != 0.f)
    return;
  if (healthParent)
    healthParent->gameObject()->SetActive(false);
  SetOutlinesEnabled(false);
}

void Battleship::SetOutlinesEnabled(bool enabled) {
  if (!shipOutline)
    return;
  shipOutline->SetEnabled(enabled);
  for (const Ref<Outline>& outline : extraGlowables)
    if (outline)
      outline->SetEnabled(enabled);
}

void Battleship::OnEnteredEndGame() {
  // Whatever was stored (a record whose fragments are all broken, a count saved apart from
  // them), a ship the volleys cannot reach goes now rather than hold the strike for ever.
  DestroyIfNoLivePart();
  if (destroyedShip)
    return;
  if (isOnetime)
    SetupOneTimeWeakPoint();
  else
    SetupOneTimeWeakPoints();
}

void Battleship::OnCamEnteredEndGame() {
  if (!shipOutline)
    return;
  // SetOutlinesEnabled leaves the renderer alone, so the one Start hid has to be shown here.
  if (shipOutlineRenderer)
    shipOutlineRenderer->SetEnabled(true);
  SetOutlinesEnabled(true);
}

void Battleship::OnCompletedEndGame() {
  SetOutlinesEnabled(false);
  if (isOnetime)
    Deactivate(weakTargetTransform);
}

void Battleship::SetupOneTimeWeakPoint() {
  // The fixed marker records no TargetData, so it never counts as a weak hit.
  if (weakTargetTransform)
    PlaceWeakMarker(weakTargetTransform.get());
}

void Battleship::SetupOneTimeWeakPoints() {
  if (isDemolishLevel)
    return;
  const float s = locScaleForWeakTargetTransform;
  // Each fragment in the list gets a new marker on every call, so one that is used up has to leave
  // the list before the next set is placed.
  for (const Ref<Rigidbody>& body : weakTargetHavingExplodableRb) {
    if (!body)
      continue;
    Transform* marker = PlaceWeakMarker(body->transform());
    if (marker == nullptr)
      continue;
    marker->SetLocalScale(Vector3(s));
    TargetData data;
    data.targetSpriteTransform = Ref<Transform>(marker);
    data.hitBattleship = Ref<BattleshipBase>(this);
    addedWeakTargets.push_back(data);
  }
}

Rigidbody* Battleship::GetRandomExplodableChildRb() const {
  // Only areas with a fragment left are drawn, so an exhausted area never stalls the draw.
  std::vector<const BattleshipArea*> candidates;
  for (const Ref<BattleshipArea>& area : battleshipAreas)
    if (area && area->LiveExplodableCount() > 0)
      candidates.push_back(area.get());
  if (candidates.empty())
    return nullptr;
  // An area is drawn first and a fragment second, so fragments of small areas come up more often.
  // With even draws from areas of 2 and 10 fragments, each has a chance of 1/4 or 1/20.
  const BattleshipArea* area =
      candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
  std::vector<Rigidbody*> bodies;
  for (const Ref<Rigidbody>& body : area->explodableChildRb)
    if (body)
      bodies.push_back(body.get());
  return bodies[static_cast<std::size_t>(Random::Range(0, static_cast<int>(bodies.size())))];
}

bool Battleship::FarFromWeakTargets(const Rigidbody* candidate) const {
  for (const Ref<Rigidbody>& chosen : weakTargetHavingExplodableRb)
    if (chosen &&
        glm::distance(chosen->position(), candidate->position()) < _DistanceBetweenTargets)
      return false;
  return true;
}

// At worst the search takes 3 * 20 = 60 frames. Rejected candidates are not set aside, so the same
// fragment may be drawn again.
Routine Battleship::PreSetupOneTimeWeakPointsCR() {
  for (int pick = 0; pick < kWeakPointCount; ++pick) {
    Ref<Rigidbody> chosen;
    for (int draw = 0; draw < kMaxWeakPointDraws && !chosen; ++draw) {
      Ref<Rigidbody> candidate(GetRandomExplodableChildRb());
      if (!candidate)
        co_return;  // no fragment left to choose
      LogDebug("try place weak target");
      co_await WaitForEndOfFrame();
      // A frame has passed since the draw, and the fragment may be gone or have broken off, which
      // turns its gravity on. It is therefore tested now and not when drawn.
      if (candidate && !candidate->useGravity() && FarFromWeakTargets(candidate.get()))
        chosen = candidate;
    }
    // Nothing far enough in kMaxWeakPointDraws draws: this pick is given up, so a small
    // ship shows fewer weak points rather than searching forever.
    if (!chosen)
      continue;
    weakTargetHavingExplodableRb.push_back(chosen);
    LogDebug("explodable added");
    for (const Ref<BattleshipArea>& area : battleshipAreas)
      if (area)
        area->RemoveExplodable(chosen.get());
  }
}

void Battleship::OnWeakTargetsExhausted() {
  StartCoroutine(OnWeakTargetsExhaustedCR());
}

Routine Battleship::OnWeakTargetsExhaustedCR() {
  co_await PreSetupOneTimeWeakPointsCR();
  co_await WaitForSeconds(kWeakPointsRefillDelay);
  // The ship may have been destroyed during the search or the delay, and then gets no markers. The
  // event is raised either way.
  if (!destroyedShip)
    SetupOneTimeWeakPoints();
  OnWeakTargetsExhaustedEvent.Invoke();
}

void Battleship::BattleshipHitOperation(std::vector<TargetData>& targetTransforms,
                                        _3DButton* button, const RaycastHit& /*hit*/) {
  Pool* pool = Pool::Find();
  if (pool == nullptr || button == nullptr)
    return;
  GameObject* marker = pool->Get("target");
  if (marker == nullptr)
    return;
  Transform* t = marker->transform();
  // The marker is put at the hit point first and then parented with its world position kept, so it
  // stays on that spot and follows its parent.
  t->SetPosition(button->hitPoint);
  TargetData data;
  data.targetSpriteTransform = Ref<Transform>(t);
  data.hitBattleship = Ref<BattleshipBase>(this);
  targetTransforms.push_back(data);
  Transform* parent =
      isOnetime && weakTargetTransform ? weakTargetTransform->parent() : button->transform();
  t->SetParent(parent, true);
  if (isOnetime)
    t->SetLocalScale(t->localScale() / 1.5f);
}

void Battleship::OnPieceSetToDied(SavePiece* piece) {
  // Withdrawn from whichever area lists it (not only the first): a fragment restored as
  // broken must never break off again.
  const Rigidbody* body = piece->rb.get();
  if (body == nullptr)
    return;
  for (const Ref<BattleshipArea>& area : battleshipAreas)
    if (area)
      area->RemoveExplodable(body);
}

// With three fragments, two fallen and one frozen but marked dead, the result is false. With no
// fragments at all it is true, so such a ship is not destroyed by DestroyIfNoLivePart.
bool Battleship::HasLivePart() const {
  if (hasPhysics && battleshipPhysic && battleshipPhysic->physicCollider &&
      battleshipPhysic->physicCollider->enabled())
    return true;  // the intact hull takes the volleys
  bool anyFragment = false;
  for (const Ref<BattleshipArea>& area : battleshipAreas) {
    if (!area)
      continue;
    for (const Ref<Rigidbody>& body : area->childRbs) {
      if (!body)
        continue;
      anyFragment = true;
      // Broken off (or made to fall) fragments have gravity; restored broken ones wait out
      // of sight with their piece marked dead.
      if (body->useGravity())
        continue;
      const SavePiece* saved = body->GetComponent<SavePiece>();
      if (saved == nullptr || !saved->pieceDie)
        return true;
    }
  }
  return !anyFragment;
}

void Battleship::DestroyIfNoLivePart() {
  if (destroyedShip || HasLivePart())
    return;
  LogDebug("no live part left on " + gameObject()->name() + ": destroyed");
  // An area given no missile fills the count, breaks and destroys the ship, as a full
  // count would.
  for (const Ref<BattleshipArea>& area : battleshipAreas)
    if (area && area->isAlive) {
      area->DestroyBattleshipArea(false, nullptr, RaycastHit{});
      break;
    }
  // Health and count are filled in here because DestroyShip(false) sets neither.
  if (!destroyedShip) {  // no area left alive to do it
    SetDamageCount(maxDamageCount);
    shipHealth = 0.f;
    OnHealthUpdated();
    DestroyShip(false);
  }
}

void Battleship::CheckLivePartsAtEndOfFrame() {
  if (livePartsCheckPending_ || destroyedShip)
    return;
  livePartsCheckPending_ = true;
  StartCoroutine(LivePartsCheckCR());
}

Routine Battleship::LivePartsCheckCR() {
  co_await WaitForEndOfFrame();
  // Cleared before the check, so that a later loss of fragments can ask for another one.
  livePartsCheckPending_ = false;
  DestroyIfNoLivePart();
}

void Battleship::ReturnWeakMarkers() {
  for (const TargetData& marker : addedWeakTargets)
    ReturnMarker(marker.targetSpriteTransform);
  addedWeakTargets.clear();
}

void Battleship::OnWeakPointFragmentLost(const Rigidbody* body) {
  const auto chosen =
      std::find_if(weakTargetHavingExplodableRb.begin(), weakTargetHavingExplodableRb.end(),
                   [body](const Ref<Rigidbody>& r) { return r.get() == body; });
  if (chosen == weakTargetHavingExplodableRb.end())
    return;
  weakTargetHavingExplodableRb.erase(chosen);
  // Read before the erase below, so that a fragment lost while no markers are up starts no new
  // set. With three shown, losing one leaves two and nothing follows; losing the last calls
  // OnWeakTargetsExhausted.
  const bool shown = !addedWeakTargets.empty();
  std::erase_if(addedWeakTargets, [body](const TargetData& marker) {
    const Transform* t = marker.targetSpriteTransform.get();
    if (t == nullptr || t->parent() != body->transform())
      return false;
    ReturnMarker(marker.targetSpriteTransform);
    return true;
  });
  if (shown && addedWeakTargets.empty() && !destroyedShip)
    OnWeakTargetsExhausted();
}

}  // namespace salvo
