/*
 * Runs the exchange at the track's end as a chain of delayed calls. The camera event turns the
 * strike listener off and, after the ease time, hands this ship to MissileManager;
 * FireBattleshipMissiles then sends pooled copies to the collision point, and DoMissileCollision
 * shows the explosion and turns the listener on again. The listener stays off until
 * FireBattleshipMissiles is called, which this class leaves to others.
 */
#include "game/ships/BattleshipFire.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Shortcuts.h"
#include "game/run/MissileManager.h"
#include "game/run/PlayerManager.h"
#include "game/services/ParticleManager.h"
#include "game/services/Pool.h"
#include "game/strike/Missile.h"
#include "game/strike/_3DButtonListener.h"

namespace salvo {

namespace {
// The child of a flying missile copy that marks enemy fire.
constexpr int kEnemyMarkChild = 2;

void SetListenerEnabled(bool enabled) {
  if (_3DButtonListener* listener = _3DButtonListener::Find())
    listener->SetEnabled(enabled);
}
}  // namespace

void BattleshipFire::OnEnable() {
  if (PlayerManager* player = PlayerManager::Find())
    player->OnEndReachedCamEvent.AddListener(this, &BattleshipFire::OnCameraReachedEnd);
}

void BattleshipFire::OnDisable() {
  if (PlayerManager* player = PlayerManager::Find())
    player->OnEndReachedCamEvent.RemoveListener(this, &BattleshipFire::OnCameraReachedEnd);
}

void BattleshipFire::OnCameraReachedEnd(float easeTime) {
  SetListenerEnabled(false);
  Invoke("BattleshipHitRequest", &BattleshipFire::BattleshipHitRequest, easeTime);
  LogDebug("camera reached end: " + gameObject()->name());
}

void BattleshipFire::BattleshipHitRequest() {
  if (MissileManager* formation = MissileManager::Find())
    formation->BattleshipHitRequest(this);
}

void BattleshipFire::FireBattleshipMissiles() {
  MissileManager* formation = MissileManager::Find();
  Pool* pool = Pool::Find();
  if (pool != nullptr && collisionTransform) {
    // Stays null without a formation or main missile. Only a missing formation skips the setup
    // below, so MissilePoolLevelSetup can be handed a null model.
    const Missile* model = formation != nullptr && formation->mainMissile
                               ? formation->mainMissile->missile.get()
                               : nullptr;
    // Read once for the whole volley: the missiles fly to this point even if collisionTransform
    // moves meanwhile.
    const Vector3 target = collisionTransform->position();
    for (const Ref<Transform>& launch : missileOutPosTransforms) {
      if (!launch)
        continue;
      GameObject* copy = pool->Get("MissilePool");
      if (copy == nullptr)
        continue;
      if (formation != nullptr)
        formation->MissilePoolLevelSetup(model, copy);
      Transform* t = copy->transform();
      t->SetPosition(launch->position());
      if (t->childCount() > kEnemyMarkChild)
        t->GetChild(kEnemyMarkChild)->gameObject()->SetActive(true);
      t->LookAt(target);
      // The callback holds a Ref and nothing of this ship, so it can notice a copy destroyed in
      // flight and still return a live one to the pool.
      Ref<GameObject> flying(copy);
      DOMove(t, target, battleshipReachTime).OnComplete([flying] {
        if (!flying)
          return;
        // The mark goes off before the copy returns, or the next user of the pooled object would
        // get it still marked as enemy fire.
        Transform* ft = flying->transform();
        if (ft->childCount() > kEnemyMarkChild)
          ft->GetChild(kEnemyMarkChild)->gameObject()->SetActive(false);
        if (Pool* p = Pool::Find())
          p->SendBack(flying.get());
      });
    }
  }
  // Scheduled outside the pool check, so the listener comes back even when no missile could fly.
  // The delay equals the tween's duration, which puts the explosion at the moment of arrival.
  Invoke("DoMissileCollision", &BattleshipFire::DoMissileCollision, battleshipReachTime);
}

void BattleshipFire::DoMissileCollision() {
  if (ParticleManager* effects = ParticleManager::Find())
    if (collisionTransform)
      effects->Get("BigExplosion", collisionTransform->position(), kExplosionParticles,
                   kExplosionSeconds);
  SetListenerEnabled(true);
}

}  // namespace salvo
