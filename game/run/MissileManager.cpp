/*
 * Builds the formation as rings of clones around a main missile and shows as many as the current
 * count. All clones are made at the start, and openMissiles then switches them on and off in index
 * order, so the open clones are the first openedMissiles - 1. Gates, hits and duels all change the
 * count through it, which keeps the statistics, the player's limits and the counter in step.
 */
#include "game/run/MissileManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/GameManager.h"
#include "game/core/Mission.h"
#include "game/core/MissionManager.h"
#include "game/core/MissionTypeUtil.h"
#include "game/core/NotImplementedError.h"
#include "game/core/Playerstats.h"
#include "game/run/PlayerManager.h"
#include "game/services/Pool.h"
#include "game/ships/BattleshipFire.h"
#include "game/strike/Missile.h"
#include "game/ui/UpgradeManager.h"

namespace salvo {

namespace {
// Ring radii are given in fifteenths of a unit.
constexpr float kRadiusUnit = 15.f;
constexpr const char* kFlyingMissilePool = "MissilePool";
}  // namespace

void MissileManager::Start() {
  // The radius starts at one increase and grows after each ring: an increase of 15 puts the rings
  // at 1, 2 and 3 units, since Spawner divides by kRadiusUnit.
  distanceBetweenLayers = distanceIncreasePerLayer;
  for (int k = 1; k <= totalLayerCount; ++k) {
    Spawner(k);
    distanceBetweenLayers += distanceIncreasePerLayer;
    initialSyringeCount += syringeIncreasePerLayer;
  }
  const MissionManager* missions = MissionManager::Find();
  const bool underwater =
      missions != nullptr && missions->currentMission &&
      MissionTypeUtil::IsUnderwaterRunnerMission(missions->currentMission->missionType);
  mode_ = underwater ? MissileMode::Torpedoe : MissileMode::Missile;
  if (mainMissile)
    mainMissile->Initialize(mode_);
  for (const Ref<MissileParent>& clone : clonedMissiles)
    if (clone)
      clone->Initialize(mode_);
  // A count of 1 means the main missile alone, so this hides the clones just built.
  openMissiles(1, false, true);
  if (mainMissile)
    mainMissile->gameObject()->SetName("-1");
}

// Places one ring. The step is startAngle divided by the layer: 60 gives steps of 60 degrees in
// ring 1 and 30 in ring 2. The angle is not reset between rings, so each ring goes on from where
// the last one stopped.
void MissileManager::Spawner(int layer) {
  if (!spawnedObject || !mainMissile)
    return;
  const Vector3 centre = mainMissile->transform()->position();
  for (int j = 0; j < initialSyringeCount; ++j) {
    const float a = arcAngle * Mathf::kDeg2Rad;
    const float r = distanceBetweenLayers;
    GameObject* copy = Prefabs::Instantiate(spawnedObject.get(), transform());
    // Copies start live, whatever the template's state, so the start-up count hides them
    // silently and arms their explosions.
    copy->SetActive(true);
    copy->transform()->SetPositionAndRotation(
        centre + Vector3(r * std::cos(a) / kRadiusUnit, r * std::sin(a) / kRadiusUnit, 0.f),
        Quaternion::identity());
    // Taken before the clone is added, so its name, its entry in missilePositions and its cached
    // position share one index.
    const int index = static_cast<int>(clonedMissiles.size());
    clonedMissiles.emplace_back(copy->GetComponent<MissileParent>());
    if (index < static_cast<int>(missilePositions.size()))
      missilePositions[static_cast<std::size_t>(index)].startPos =
          copy->transform()->localPosition().x;
    copy->SetName(std::to_string(index));
    arcAngle += startAngle / static_cast<float>(layer);
    ++spawnedMissileCount;
    cachedLocMissilePoses.push_back(copy->transform()->localPosition());
  }
}

// Shows a formation of count missiles. The main missile is not among the clones, so c is one less:
// a count of 5 leaves clones 0 to 3 on and the rest off. With 30 clones a count of 50 is cut to
// 31, and a count below 1 loses the run.
void MissileManager::openMissiles(int count, bool noParticleAtDisable, bool initialCall) {
  int c = count - 1;
  bool lost = false;
  if (spawnedMissileCount < c) {
    c = spawnedMissileCount;
  } else if (c < 0) {
    c = 0;
    lost = true;
  }
  const int clones = static_cast<int>(clonedMissiles.size());
  for (int i = 0; i < std::min(c, clones); ++i)
    if (MissileParent* clone = clonedMissiles[static_cast<std::size_t>(i)].get())
      clone->gameObject()->SetActive(true);
  for (int i = c; i < clones; ++i) {
    MissileParent* clone = clonedMissiles[static_cast<std::size_t>(i)].get();
    if (clone == nullptr || !clone->gameObject()->activeSelf())
      continue;
    // Set before the switch-off, so the clone already carries the flag when it is disabled. Clones
    // that are already off were skipped and keep theirs unchanged.
    if (noParticleAtDisable)
      clone->initialDisable = true;
    clone->gameObject()->SetActive(false);
  }
  // Kept for the statistics, which take only the rise: going from 5 to 12 adds 7, and a drop adds
  // nothing.
  const int old = openedMissiles;
  openedMissiles = c + 1;
  if (Playerstats* stats = Playerstats::Find()) {
    if (initialCall)
      stats->OnGainMissile(1);
    else if (openedMissiles > old)
      stats->OnGainMissile(openedMissiles - old);
  }
  if (PlayerManager* player = PlayerManager::Find()) {
    player->EvaluateClamp(openedMissiles, spawnedMissileCount);
    player->GateMissilePosUpdate();
  }
  if (missileCountTxt)
    missileCountTxt->text = std::to_string(openedMissiles);
  if (PlayerManager* player = PlayerManager::Find()) {
    player->CountMissileScaleUpdate(openedMissiles, spawnedMissileCount);
    player->CountNativeMissileScaleUpdate(openedMissiles, spawnedMissileCount);
  }
  // On a loss openedMissiles still reads 1, because c was raised to 0, so the counter's "1" is
  // overwritten with 0 here.
  if (lost) {
    if (missileCountTxt)
      missileCountTxt->text = std::to_string(0);  // a literal trips a g++ 12 false warning
    if (mainMissile)
      mainMissile->gameObject()->SetActive(false);
    if (GameManager* game = GameManager::Find())
      game->FailRunnerGame();
  }
}

// Slides the open clones sideways between their spawned x and endPos; y and z stay. The cubic ease
// starts slowly: halfway, at 0.5, a clone going from 0 to 8 is only at 1.
void MissileManager::MissilePosUpdate(float lerpedValue) {
  const int open = openedMissiles - 1;
  // Checked before the loop, so a table that is too short throws before any clone has moved.
  if (static_cast<int>(missilePositions.size()) < open)
    throw NotImplementedError(kTooFewPositions);
  for (int i = 0; i < open && i < static_cast<int>(clonedMissiles.size()); ++i) {
    MissileParent* clone = clonedMissiles[static_cast<std::size_t>(i)].get();
    if (clone == nullptr)
      continue;
    const MissilePosData& pos = missilePositions[static_cast<std::size_t>(i)];
    Transform* t = clone->transform();
    Vector3 local = t->localPosition();
    local.x = Ease::Evaluate(Ease::kInCubic, pos.startPos, pos.endPos, lerpedValue);
    t->SetLocalPosition(local);
  }
}

void MissileManager::OnEndReached() {
  if (mainMissile)
    mainMissile->StopParticles();
  for (const Ref<MissileParent>& clone : clonedMissiles)
    if (clone)
      clone->StopParticles();
}

// Gives the place clone i had when spawned, carried along with the formation but without the
// sideways slide. An index outside the cached list throws std::out_of_range.
Vector3 MissileManager::getCachedWorldPos(int i) const {
  return transform()->TransformPoint(cachedLocMissilePoses.at(static_cast<std::size_t>(i)));
}

void MissileManager::MissilePoolLevelSetup(const Missile* missile, GameObject* poolObject) const {
  if (missile == nullptr || poolObject == nullptr)
    return;
  Transform* root = poolObject->transform();
  // The pooled object's children are read by mode number, one model set per mode; a mode without a
  // child leaves the object as it is.
  const int modeIndex = static_cast<int>(missile->missileMode);
  if (modeIndex < 0 || modeIndex >= root->childCount())
    return;
  Transform* models = root->GetChild(modeIndex);
  models->gameObject()->SetActive(true);
  const UpgradeManager* upgrades = UpgradeManager::Find();
  const int level = upgrades != nullptr ? upgrades->CurrentGunLevel : 0;
  // Only the current level shows, also on a copy dressed before an upgrade gate.
  Missile::ShowLevelModel(models, level);
}

// Gives a pooled missile that takes the place of a leaving clone, dressed for the same mode and
// posed where the clone's missile is. Returns null without a pool, a clone or a pooled object. The
// caller has to send the copy back to the pool.
GameObject* MissileManager::TakeFlyingCopy(const MissileParent* leaving) const {
  Pool* pool = Pool::Find();
  if (pool == nullptr || leaving == nullptr)
    return nullptr;
  GameObject* copy = pool->Get(kFlyingMissilePool);
  if (copy == nullptr)
    return nullptr;
  MissilePoolLevelSetup(leaving->missile.get(), copy);
  // A clone without a missile of its own lends its own pose.
  const Transform* from = leaving->missile ? leaving->missile->transform() : leaving->transform();
  copy->transform()->SetPositionAndRotation(from->position(), from->rotation());
  return copy;
}

void MissileManager::IncomingMissileHitRequest() {
  if (openedMissiles == 1) {
    openMissiles(0, true, false);
    if (GameManager* game = GameManager::Find())
      game->FailRunnerGame();
  } else {
    // The last open clone goes: with 4 missiles, clone 2 is hidden while clones 0 and 1 stay.
    openMissiles(openedMissiles - 1, true, false);
  }
}

// Sends k missiles at the ship, fires the ship's own volley and then lowers the count. Returns
// true only when the duel took place.
bool MissileManager::BattleshipHitRequest(BattleshipFire* fire) {
  // With no more missiles than the volley's minimum the duel is declined; fewer than that
  // would take missiles the formation does not have.
  const int n = openedMissiles;
  if (fire == nullptr || n <= fire->minMissileCount)
    return false;
  // With 10 missiles and limits of 3 and 6, k is 6. A formation of 5 with limits of 3 and 10 sends
  // 4 and keeps the main missile.
  const int k = std::min(std::max(n - 1, fire->minMissileCount), fire->maxMissileCount);
  Transform* target = fire->collisionTransform.get();
  // With more missiles than the minimum, k is at most n - 1: clones only, last open first.
  for (int i = 0; i < k; ++i) {
    // With n at 10 and k at 6 this takes clones 8 down to 3, the same ones that openMissiles(4)
    // hides below.
    GameObject* copy = TakeFlyingCopy(clonedMissiles[static_cast<std::size_t>(n - 2 - i)].get());
    if (copy == nullptr || target == nullptr)
      continue;
    Transform* t = copy->transform();
    DOLookAt(t, target->position(), fire->battleshipReachTime);
    // The callback runs when the flight ends, so it holds a Ref and tests it: the copy may have
    // been destroyed on the way.
    Ref<GameObject> flying(copy);
    DOMove(t, target->position(), fire->battleshipReachTime).OnComplete([flying] {
      if (Pool* pool = Pool::Find(); flying && pool != nullptr)
        pool->SendBack(flying.get());
    });
  }
  fire->FireBattleshipMissiles();
  openMissiles(n - k, true, false);
  return true;
}

}  // namespace salvo
