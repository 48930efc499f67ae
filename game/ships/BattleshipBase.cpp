/*
 * Turns a target's damage and destruction into calls on the strike listener, updates of the
 * floating bar and events, raising the ship's own list before the class-wide one.
 */
#include "game/ships/BattleshipBase.h"

#include "engine/anim/RotationConstraint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/CameraManager.h"
#include "game/core/Extension.h"
#include "game/strike/_3DButtonListener.h"

namespace salvo {

void BattleshipBase::DestroyShip(bool /*initialDestroy*/) {
  destroyedShip = true;
  OnShipDestroyed.Invoke();
  OnShipDestroyedStatic->Invoke(this);
  LogDebug("ship destroyed");
}

void BattleshipBase::OnHealthUpdated() {
  if (_3DButtonListener* listener = _3DButtonListener::Find())
    listener->OnHealthUpdated();
  // Exactly 0 or 1 returns before both the fill and the activation, so a bar already on screen
  // stays as it was.
  if (!hasHealthUi || shipHealth == 1.f || shipHealth == 0.f)
    return;
  if (healthFill)
    Extension::SetFillAmount(healthFill.get(), shipHealth);
  if (healthParent)
    healthParent->gameObject()->SetActive(true);
}

std::string BattleshipBase::GetShipDestroyKey(int missionIndex) const {
  // Mission 3 and ship 1 give "destroyedmission3battleship1"; a different battleshipIndex means a
  // different key, so an earlier entry is no longer found.
  return "destroyedmission" + std::to_string(missionIndex) + "battleship" +
         std::to_string(battleshipIndex);
}

void BattleshipBase::ActivateHealthUi() {
  if (!healthParent)
    return;
  if (CameraManager* director = CameraManager::Find())
    healthParent->AddSource({Ref<Transform>(director->transform()), 1.f});
  healthParent->constraintActive = true;
}

void BattleshipBase::OnTakenDamage() {
  OnHealthUpdated();
  OnTakenDamageEvent.Invoke();
  OnTakenDamageStaticEvent->Invoke(this);
}

}  // namespace salvo
