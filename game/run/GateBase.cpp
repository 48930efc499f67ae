/*
 * Decides which gate of a pair the formation takes and carries out the taking. The gate nearer to
 * the formation wins: it disables its partner's collider, runs the subclass's GateEffect, leaves
 * its pulse behind and hides itself.
 */
#include "game/run/GateBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/tween/Shortcuts.h"
#include "game/services/HapticManager.h"

namespace salvo {

void GateBase::OnValidate() {
  if (!gameObject()->activeInHierarchy())
    return;
  Transform* parent = transform()->parent();
  if (parent == nullptr)
    return;
  // The search also returns this gate, hence the test. With no other gate found, otherGate keeps
  // its earlier value.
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
    // Touching both gates at once must count for one only, so the farther gate ignores the entry.
    // The test is strict: at equal distances this gate goes on.
    if (Vec3::Distance(partner->transform()->position(), at) <
        Vec3::Distance(transform()->position(), at))
      return;
    if (partner->gateCollider)
      partner->gateCollider->SetEnabled(false);
  }
  GateEffect();
  Pulse();
  if (gateCollider)
    gateCollider->SetEnabled(false);
  HapticManager::Haptic(HapticTypes::MediumImpact);
  gameObject()->SetActive(false);
}

void GateBase::SyncTextOutlines() {
  for (const TextOutline& outline : textOutlines) {
    const TextMesh* label = outline.label.get();
    if (label == nullptr)
      continue;
    // Colour is not copied, so the outline keeps its own dark one.
    for (const Ref<TextMesh>& copy : outline.copies)
      if (TextMesh* text = copy.get()) {
        text->text = label->text;
        text->characterSize = label->characterSize;
        text->maxWidth = label->maxWidth;
        text->style = label->style;
        text->anchor = label->anchor;
      }
  }
}

void GateBase::Pulse() {
  Transform* glow = pulse.get();
  if (glow == nullptr)
    return;
  // Out from under the gate, which goes inactive now; it goes with the gate's pair.
  glow->SetParent(transform()->parent(), true);
  glow->gameObject()->SetActive(true);
  // The swelling is relative to the glow's own size: a scale of 2 ends at 2.7. The object is
  // destroyed after the same time.
  DOScale(glow, glow->localScale() * kPulseScale, kPulseSeconds);
  Destroy(glow->gameObject(), kPulseSeconds);
  // Emptied so that another call finds no glow to detach.
  pulse = {};
}

}  // namespace salvo
