#pragma once
// A gate across the track. Gates stand in pairs; the formation (tag "Player") takes one of a
// pair: entering one switches its partner off, and each gate works once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/ui/TextMesh.h"

namespace salvo {

class GateBase : public Component, public PhysicsListener {
 public:
  Ref<Collider> gateCollider;
  Ref<GateBase> otherGate;
  // A glow (inactive until then) that swells and fades where the gate stood when taken.
  Ref<Transform> pulse;
  // Dark copies behind a label that draw its outline; they take the label's text.
  struct TextOutline {
    Ref<TextMesh> label;
    std::vector<Ref<TextMesh>> copies;
  };
  std::vector<TextOutline> textOutlines;
  static constexpr float kPulseSeconds = 0.3f;
  static constexpr float kPulseScale = 1.35f;

  // Authoring refresh: the partner is the first other gate on the parent or beneath it.
  virtual void OnValidate();
  void OnTriggerEnter(Collider& other) override;

 protected:
  // Gives every outline copy its label's text and size (after the label is written).
  void SyncTextOutlines();
  // Leaves the pulse behind, swelling, where the gate stood.
  void Pulse();
  // What this gate does when the formation takes it.
  virtual void GateEffect() = 0;
};

}  // namespace salvo
