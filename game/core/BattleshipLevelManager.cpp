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
#include "game/strike/EndGamer.h"

namespace salvo {

namespace {
constexpr const char* kBattleshipLevelKey = "BattleshipLevel";
}

Transform* BattleshipLevelManager::levelEnd() const {
  Level* level = Level::Find();
  return level != nullptr ? level->campFollowerEnd.get() : nullptr;
}

GameObject* BattleshipLevelManager::CreateTarget(const std::vector<PrefabRef>& list,
                                                 const char* logPrefix, Transform* parent) {
  const int k = Prefs::GetInt(kBattleshipLevelKey, 0);
  BattleshipLevel = k;
  GameObject* copy = Prefabs::Instantiate(list[ListIndex(k, list.size())]);
  placed = Ref<GameObject>(copy);
  if (copy == nullptr)
    return nullptr;
  LogDebug(std::string(logPrefix) + copy->name());
  if (auto* endGamer = copy->GetComponentInChildren<EndGamer>(true))
    endGamer->OnInitialized(parent);
  return copy;
}

void BattleshipLevelManager::RequestBattleship(Transform* parent) {
  StartCoroutine(RequestBattleshipCR(Ref<Transform>(parent)));
}

Routine BattleshipLevelManager::RequestBattleshipCR(Ref<Transform> parent) {
  Ref<GameObject> copy(CreateTarget(battleshipObjects, "batleship object:", parent.get()));
  co_await WaitForFixedUpdate();
  if (!copy || !parent)
    co_return;
  Transform* t = copy->transform();
  t->SetParent(parent.get(), true);
  t->SetLocalPosition(Vector3(0.f));
  t->SetLocalRotation(Quaternion::identity());
  t->SetLocalScale(Vector3(1.f));
}

void BattleshipLevelManager::RequestCampArea(SplineComputer* /*spline*/) {
  GameObject* copy = CreateTarget(campObjects, "camp object:", nullptr);
  Transform* end = levelEnd();
  if (copy == nullptr)
    return;
  Transform* t = copy->transform();
  t->SetParent(end, true);
  t->SetLocalPosition(localPosition);
  t->SetLocalEulerAngles(localRotation);
  if (rotationToForward) {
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
  BattleshipLevel = SaturatingAdd(BattleshipLevel, 1);
  Prefs::SetInt(kBattleshipLevelKey, BattleshipLevel);
}

}  // namespace salvo
