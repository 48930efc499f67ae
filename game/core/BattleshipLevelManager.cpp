/*
 * Instantiates the prefab chosen by the stored counter and poses it at the end of the track. A
 * warship goes through a coroutine: one that carries a StagedBuild is built, and then given its
 * trigger copies, in shares over several frames, while one without it is posed after a physics
 * step. A camp is instantiated and posed within a single call. Both ways go through
 * InstantiateTarget, and TargetProgress follows the request through building_ and then the
 * destruction saver.
 */
#include "game/core/BattleshipLevelManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/storage/Prefs.h"
#include "game/core/Level.h"
#include "game/core/ListIndex.h"
#include "game/core/Mission.h"
#include "game/core/Saturating.h"
#include "game/core/StagedBuild.h"
#include "game/ships/BattleshipSaver.h"
#include "game/ships/ShipPieceColliderScaler.h"
#include "game/strike/EndGamer.h"

namespace salvo {

namespace {
constexpr const char* kBattleshipLevelKey = "BattleshipLevel";
}

Transform* BattleshipLevelManager::levelEnd() const {
  Level* level = Level::Find();
  return level != nullptr ? level->campFollowerEnd.get() : nullptr;
}

GameObject* BattleshipLevelManager::InstantiateTarget(const std::vector<PrefabRef>& list,
                                                      const char* logPrefix) {
  // The counter is not bounded by the list's length, so it is turned into an index by ListIndex
  // rather than used raw. A counter never stored reads as 0.
  const int k = Prefs::GetInt(kBattleshipLevelKey, 0);
  BattleshipLevel = k;
  GameObject* copy = Prefabs::Instantiate(list[ListIndex(k, list.size())]);
  placed = Ref<GameObject>(copy);
  if (copy != nullptr)
    LogDebug(std::string(logPrefix) + copy->name());
  return copy;
}

// The search includes inactive children, so a switched-off EndGamer is found too. The parent may
// be null, as it is for a camp.
GameObject* BattleshipLevelManager::CreateTarget(const std::vector<PrefabRef>& list,
                                                 const char* logPrefix, Transform* parent) {
  GameObject* copy = InstantiateTarget(list, logPrefix);
  if (copy != nullptr)
    if (auto* endGamer = copy->GetComponentInChildren<EndGamer>(true))
      endGamer->OnInitialized(parent);
  return copy;
}

void BattleshipLevelManager::RequestBattleship(Transform* parent) {
  settingUp_ = true;
  StartCoroutine(RequestBattleshipCR(Ref<Transform>(parent)));
}

Routine BattleshipLevelManager::RequestBattleshipCR(Ref<Transform> parent) {
  GameObject* built = nullptr;
  {
    // The scope closes before the first co_await, so whatever is instantiated in later frames
    // falls outside it.
    StagedBuild::Scope staging;
    built = InstantiateTarget(battleshipObjects, "batleship object:");
  }
  Ref<GameObject> copy(built);
  building_ = Ref<StagedBuild>(built != nullptr ? built->GetComponent<StagedBuild>() : nullptr);
  if (building_) {
    // Built where it will stand, a share a frame, switched off; it wakes whole at the end.
    if (parent) {
      Transform* t = built->transform();
      t->SetParent(parent.get(), false);
      t->SetLocalPosition(Vector3(0.f));
      t->SetLocalRotation(Quaternion::identity());
      t->SetLocalScale(Vector3(1.f));
    }
    // The object can be destroyed during a wait, so building_ is tested again on each pass and
    // once more after the loop.
    while (building_ && !building_->finished()) {
      building_->RunShare(fragmentsPerFrame);
      co_await NextFrame();
    }
    if (!building_ || !copy)
      co_return;
    building_->Finish();
    // From here TargetProgress stops reporting the build and looks at the saver.
    building_ = Ref<StagedBuild>();
    if (auto* endGamer = copy->GetComponentInChildren<EndGamer>(true))
      endGamer->OnInitialized(parent.get());
    // Then the fragments' trigger copies go into the physics, a share a frame.
    const std::vector<ShipPieceColliderScaler*> scalers =
        copy->GetComponentsInChildren<ShipPieceColliderScaler>(true);
    // Held as Refs because a scaler can be destroyed during the waits below, which would leave a
    // raw pointer dangling.
    std::vector<Ref<ShipPieceColliderScaler>> pending(scalers.begin(), scalers.end());
    for (std::size_t next = 0; next < pending.size();) {
      co_await NextFrame();
      int budget = fragmentsPerFrame;
      while (next < pending.size() && budget > 0) {
        ShipPieceColliderScaler* scaler = pending[next].get();
        const int had = scaler != nullptr ? scaler->DeferredCount() : 0;
        const int left = scaler != nullptr ? scaler->EnableDeferredCopies(budget) : 0;
        // Only copies really enabled are charged. If scalers defer 300 and 400 copies and the
        // budget of 500 is fully used, the first frame enables 300 and 200, the next the last 200.
        // A destroyed scaler costs nothing and is passed over.
        budget -= had - left;
        if (left == 0)
          ++next;
      }
    }
    co_return;
  }
  if (copy)
    if (auto* endGamer = copy->GetComponentInChildren<EndGamer>(true))
      endGamer->OnInitialized(parent.get());
  co_await WaitForFixedUpdate();
  if (!copy || !parent)
    co_return;
  Transform* t = copy->transform();
  t->SetParent(parent.get(), true);
  // Local values are relative to the current parent, so they are written after SetParent.
  t->SetLocalPosition(Vector3(0.f));
  t->SetLocalRotation(Quaternion::identity());
  t->SetLocalScale(Vector3(1.f));
}

float BattleshipLevelManager::TargetProgress() const {
  constexpr float kBuiltShare = 0.9f;
  if (!settingUp_)
    return 1.f;
  // A build halfway through gives 0.9 * 0.5 = 0.45.
  if (building_)
    return kBuiltShare * building_->progress();
  const BattleshipSaver* saver = BattleshipSaver::Find();
  return saver == nullptr || saver->LoadOpCompleted ? 1.f : kBuiltShare;
}

void BattleshipLevelManager::RequestCampArea(SplineComputer* /*spline*/) {
  settingUp_ = true;  // built at once; its load completes a physics step later
  GameObject* copy = CreateTarget(campObjects, "camp object:", nullptr);
  Transform* end = levelEnd();
  if (copy == nullptr)
    return;
  Transform* t = copy->transform();
  t->SetParent(end, true);
  t->SetLocalPosition(localPosition);
  t->SetLocalEulerAngles(localRotation);
  if (rotationToForward) {
    // Pitch and yaw are read back in world space, after parenting, so only the roll is dropped.
    const Vector3 euler = t->eulerAngles();
    t->SetEulerAngles(Vector3(euler.x, euler.y, 0.f));
  }
  t->SetLocalScale(Vector3(campLocalScale));
  if (Mission* mission = Mission::Find()) {
    mission->DOTerrainPositioning(end);
    mission->OnShipReplaced();
  }
}

void BattleshipLevelManager::IncreaseBattleshipLevel() {
  // Counts on from the value read at placement: a target placed at 3 stores 4. At the largest int
  // the counter stays put instead of wrapping to a negative value.
  BattleshipLevel = SaturatingAdd(BattleshipLevel, 1);
  Prefs::SetInt(kBattleshipLevelKey, BattleshipLevel);
}

}  // namespace salvo
