/*
 * Checks the tag of each collider that enters the trigger and, on water, calls DestroyShip on the
 * ship Start found; without a ship, contact does nothing.
 */
#include "game/ships/BattleshipSeaDestroyer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/ships/Battleship.h"

namespace salvo {

void BattleshipSeaDestroyer::Start() {
  battleship = GetComponentInParent<Battleship>();
}

void BattleshipSeaDestroyer::OnTriggerEnter(Collider& other) {
  if (battleship && other.gameObject()->CompareTag(kWaterTag))
    battleship->DestroyShip(false);
}

}  // namespace salvo
