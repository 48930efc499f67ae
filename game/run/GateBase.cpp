/*
 * Settles which gate of a pair the formation takes and makes sure it takes effect once. OnValidate
 * links the partners ahead of play; OnTriggerEnter then uses that link to compare distances.
 */
#include "game/run/GateBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/services/HapticManager.h"

namespace salvo {

void GateBase::OnValidate() {
  if (!gameObject()->activeInHierarchy())
    return;
  Transform* parent = transform()->parent();
  if (parent == nullptr)
    return;
  for (GateBase* gate : parent->gameObject()->GetComponentsInChildren<GateBase>(true)) {
    if (gate != this) {
      otherGate = Ref<GateBase>(gate);
      return;
    }
  }
}

void GateBase::OnTriggerEnter(Collider& other) {
  if (!other.gameObject()->CompareTag("Player"))
    return;
  const Vector3 at = other.transform()->position();
  if (GateBase* partner = otherGate.get()) {
    // The nearer gate wins. On a tie this one goes ahead, and switching the partner's collider off
    // keeps it from being taken as well.
    if (Vec3::Distance(partner->transform()->position(), at) <
        Vec3::Distance(transform()->position(), at))
      return;
    if (partner->gateCollider)
      partner->gateCollider->SetEnabled(false);
  }
  GateEffect();
  if (gateCollider)
    gateCollider->SetEnabled(false);
  HapticManager::Haptic(HapticTypes::MediumImpact);
  gameObject()->SetActive(false);
}

}  // namespace salvo
