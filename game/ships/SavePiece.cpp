#include "game/ships/SavePiece.h"

#include "engine/physics/Rigidbody.h"

namespace salvo {

void SavePiece::OnDetached() {
  if (pieceDie)
    return;
  pieceDie = true;
  StartCoroutine(LockCR());
}

Routine SavePiece::LockCR() {
  co_await WaitForSeconds(kLockDelay);
  if (rb)
    rb->SetIsKinematic(true);
}

}  // namespace salvo
