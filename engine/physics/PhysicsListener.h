#pragma once
// Mix-in for components that receive contact events:
//
//   class Gate : public Component, public PhysicsListener {
//    public:
//     void OnTriggerEnter(Collider& other) override;
//   };
//
// Events reach every enabled listener component on the collider's object and, for a
// collider that belongs to a rigid body on another object (a child collider of a compound
// body), on the body's object too. Each new contact gives one Enter, each separation one
// Exit; this holds for every pair, kinematic and static ones included. Disabling or
// destroying a collider ends its contacts silently (no Exit). Events are delivered after
// each physics step, in the frame's trigger stage.
//
// OnTriggerStay costs a call per touching pair per step, so it is only delivered to
// listeners constructed with `receivesTriggerStay` set.
//
// Pairs nobody hears are not tracked at all: a trigger pair neither of whose objects (or
// bodies' objects) has a listener that is listening, and a pair of still solids (kinematic or
// static) neither of whose objects has a listener that hears collisions. A listener constructed
// with `receivesCollisions` false (one that only wants trigger events) does not count as hearing
// collisions. So the thousands of touching fragments of a sinking wreck cost nothing. Such
// a pair is picked up, with its Enter, the next time one of the two moves after a listener
// that hears it appears on either object. Pairs with a dynamic body are Bullet's and always
// reported.
#include "engine/physics/Collision.h"

namespace salvo {

class Collider;
class Component;
namespace detail {
class ContactTracker;
}

class PhysicsListener {
 public:
  explicit PhysicsListener(bool receivesTriggerStay = false, bool receivesCollisions = true);
  virtual ~PhysicsListener();
  PhysicsListener(const PhysicsListener&) = delete;
  PhysicsListener& operator=(const PhysicsListener&) = delete;

  // A trigger pair (at least one side is a trigger) began, goes on, or ended.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // Two solid colliders began or stopped touching.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  bool receivesTriggerStay() const { return receivesTriggerStay_; }
  bool receivesCollisions() const { return receivesCollisions_; }
  // A listener that has heard all it needs switches itself off: it receives nothing more
  // (until switched on again), and pairs only it heard are no longer tracked.
  bool listening() const { return listening_; }
  void SetListening(bool listening);

 private:
  friend class detail::ContactTracker;
  bool receivesTriggerStay_;
  bool receivesCollisions_;
  bool listening_ = true;
  Component* component_ = nullptr;  // the component it is part of, once looked up
};

}  // namespace salvo
