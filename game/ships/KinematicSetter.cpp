/*
 * Makes the body of a touching collider kinematic if the collider's own object, not the body's,
 * has the tag; contacts without a collider or body are ignored.
 */
#include "game/ships/KinematicSetter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace salvo {

void KinematicSetter::OnCollisionEnter(const Collision& collision) {
  if (collision.collider == nullptr ||
      !collision.collider->gameObject()->CompareTag(shipPieceString))
    return;
  if (Rigidbody* body = collision.collider->attachedRigidbody())
    body->SetIsKinematic(true);
}

}  // namespace salvo
