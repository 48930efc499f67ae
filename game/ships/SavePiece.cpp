/*
 * Records and restores whether a fragment is broken off. Once pieceDie is set, by a fresh break or
 * by a record, OnDetached does nothing, so a fragment restored as broken starts no freeze timer.
 */
#include "game/ships/SavePiece.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/ships/BattleshipBase.h"

namespace salvo {

FracturePieceData SavePiece::GetData(const BattleshipBase& ship) const {
  const Transform* own = transform();
  const Transform* shipTransform = ship.transform();
  FracturePieceData data;
  data.pieceDie = pieceDie;
  data.directionToShip = shipTransform->InverseTransformDirection(own->forward());
  data.positionToShip = shipTransform->InverseTransformPoint(own->position());
  return data;
}

void SavePiece::SetData(const FracturePieceData& data, BattleshipBase& ship) {
  pieceDie = data.pieceDie;
  if (!pieceDie)
    return;
  Transform* own = transform();
  // Relative to the current position, so each call with a broken record lowers the fragment by
  // another 500.
  own->SetLocalPosition(own->localPosition() - Vector3(0.f, kRestoredDrop, 0.f));
  ship.OnPieceSetToDied(this);
  LogDebug("piece die");
}

void SavePiece::OnDetached() {
  if (pieceDie)
    return;
  pieceDie = true;
  StartCoroutine(LockCR());
}

Routine SavePiece::LockCR() {
  co_await WaitForSeconds(kLockDelay);
  // The body may be gone after the wait.
  if (rb)
    rb->SetIsKinematic(true);
}

}  // namespace salvo
