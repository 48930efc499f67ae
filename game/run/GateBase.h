#pragma once
// A gate across the track. Gates stand in pairs; the formation (tag "Player") takes one of a
// pair: entering one switches its partner off, and each gate works once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsListener.h"

namespace salvo {

class GateBase : public Component, public PhysicsListener {
 public:
  Ref<Collider> gateCollider;
  Ref<GateBase> otherGate;

  // Authoring refresh: the partner is the first other gate on the parent or beneath it.
  virtual void OnValidate();
  void OnTriggerEnter(Collider& other) override;

 protected:
  // What this gate does when the formation takes it.
  virtual void GateEffect() = 0;
};

}  // namespace salvo
