#pragma once
// Internal to engine/physics (includes Bullet): finds when contacts begin and end, and
// delivers the events to PhysicsListener components.
//
// Each contact pair has one owner. Bullet's manifolds own solid pairs with a dynamic body
// (Bullet computes them anyway). The tracker owns every other pair: a trigger with
// anything, kinematic or static solids with each other (at least one with a body). It
// only tests colliders that moved, were added or changed in the step: a box query in each
// world, then an exact shape test per candidate. Still colliders keep their contacts at
// no cost, which is what makes thousands of resting fragments and their trigger copies
// free.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/detail/ColliderListeners.h"
#include "engine/physics/detail/ContactTable.h"
#include "engine/physics/detail/PairKey.h"

namespace salvo {
class Collider;
class PhysicsListener;
}  // namespace salvo

namespace salvo::detail {

class PhysicsWorld;

// Listeners that asked for OnTriggerStay (kept by PhysicsListener).
const std::vector<PhysicsListener*>& TriggerStayListeners();
// Changes whenever a listener is constructed or destroyed.
std::uint64_t ListenerEpoch();

class ContactTracker {
 public:
  explicit ContactTracker(PhysicsWorld& world) : world_(world) {}

  // Updates contacts after a step; `moved` lists the colliders to test (it may grow).
  void Detect(std::vector<int>& moved);
  // Delivers the events found by the last Detect, then OnTriggerStay.
  void Dispatch();
  // A collider left the world: its contacts end without events.
  void Forget(int slot);
  // A collider was built or taken apart: its listeners and what they hear may have changed.
  void Rebuilt(int slot);

 private:
  enum class Kind { kTriggerEnter, kTriggerExit, kCollisionEnter, kCollisionExit };
  struct Event {
    Kind kind;
    Ref<Collider> a, b;
    Vector3 point, normal;     // normal points from b to a
    Vector3 relativeVelocity;  // a's velocity minus b's
  };

  bool IsTouching(int a, int b) const;
  bool TrackerOwned(int a, int b) const;
  bool TriggerPair(int a, int b) const;
  // What the listeners on a collider's object, or its body's, hear, as bits: every listener
  // hears triggers, one that receives collisions also hears collisions. A pair is heard
  // when either side hears the pair's kind (HearingOf).
  enum Hearing : unsigned {
    kHearsNothing = 0,
    kHearsTriggers = 1u << 0,
    kHearsCollisions = 1u << 1,
  };
  // The bit a pair needs to be heard: triggers when either side is a trigger.
  static unsigned HearingOf(bool triggerPair) {
    return triggerPair ? kHearsTriggers : kHearsCollisions;
  }
  unsigned Hears(int slot);
  // Whether a tracker-owned pair is worth tracking: someone on either side hears its kind.
  bool Heard(int a, int b);
  bool InManifolds(int a, int b) const;
  void ReadManifolds();
  // Takes the pairs of forgotten colliders out of manifoldPairs_.
  void PurgeForgotten();
  void AabbOf(int slot, btVector3& min, btVector3& max);
  // Appends the colliders whose boxes meet [min, max] (sorted, unique), leaving out the
  // colliders of `ownBody`; solids only when asked.
  void Gather(const btVector3& min, const btVector3& max, bool withSolids, int ownBody,
              std::vector<int>& out);
  // Appends the solid colliders of a body whose boxes meet [min, max] (and, when asked, their
  // boxes as min, max pairs).
  void ChildrenIn(int bodySlot, const btVector3& min, const btVector3& max, std::vector<int>& out,
                  std::vector<btVector3>* boxes = nullptr);
  void Evaluate(int slot);
  // Evaluates singles_ (the moved colliders outside groups).
  void EvaluateSingles();
  // Whether EvaluateSingles found a collider quiet: it hears nothing and touches nothing.
  bool Quiet(int slot) const;
  void EvaluateBody(int body, const std::vector<int>& slots);
  // EvaluateBody's steps, in order. What the group's colliders hear together.
  unsigned GroupHears(const std::vector<int>& slots);
  // Fills pool_ and poolBoxes_ with what lies around [min, max]: triggers, static colliders
  // and the solid colliders of other still bodies (of every other body, `withDynamic`, for a
  // group with triggers).
  void GatherAround(int body, const btVector3& min, const btVector3& max, bool withDynamic);
  // Puts the pooled colliders that could pair with the group into sweep_.
  void SweepPairable(int body, unsigned groupHears, bool groupTriggers);
  // Nothing around: only the group's contacts from before can end.
  void EndGroupContacts(const std::vector<int>& slots);
  // Puts the group's built colliders into sweep_ (index: place in `slots`).
  void SweepOwn(const std::vector<int>& slots);
  // Sorts sweep_ along `axis` and fills pairs_ with the overlapping (own, other) boxes, sorted.
  void PairAlong(int axis);
  // Resolves each of the group's colliders with its candidates from pairs_.
  void ResolveGroup(const std::vector<int>& slots);
  // Whether a collider (all of a body's solid colliders) had its pairs settled by a group
  // evaluated earlier in this Detect.
  bool Resolved(int slot) const;
  bool BodyResolved(int body) const;
  // Updates the contacts of `slot` with candidates_.
  void Resolve(int slot);
  void Begin(int a, int b, const btVector3& point, const btVector3& normal);
  void End(int a, int b);
  Vector3 VelocityOf(int slot) const;
  bool Registered(Collider* collider) const;
  void Deliver(Kind kind, const Ref<Collider>& self, const Ref<Collider>& other, Vector3 point,
               Vector3 normal, Vector3 relativeVelocity);
  // Calls one listener; false when either collider has left the world meanwhile.
  bool Call(Kind kind, PhysicsListener& listener, const Ref<Collider>& self,
            const Ref<Collider>& other, Vector3 point, Vector3 normal, Vector3 relativeVelocity);
  void DeliverStay();

  PhysicsWorld& world_;
  std::vector<Event> events_;
  std::vector<Event> dispatching_;      // Dispatch's: the events of the last step
  std::vector<PairKey> manifoldPairs_;  // contact keys, sorted; Bullet's in the last step
  std::vector<PairKey> handover_;       // contact keys passing from the tracker to Bullet
  // Bodies with at least this many colliders are tested as a group when they move.
  static constexpr std::size_t kGroupSize = 16;

  // At least this many quiet colliders moved before the hearing ones look for them.
  static constexpr std::size_t kQuietBulk = 256;

  std::vector<int> candidates_;
  std::vector<int> singles_;                // Detect's moved colliders outside groups
  std::vector<int> hearing_;                // colliders that hear, when many quiet ones moved
  std::vector<int> around_;                 // what lies around a hearing collider
  std::vector<PairKey> quietPairs_;         // (quiet collider, hearing collider)
  std::vector<std::uint64_t> quietStamps_;  // quietStamp_ when found quiet
  std::uint64_t quietStamp_ = 0;
  std::vector<int> pool_;  // what lies around a group, and its boxes (min, max pairs)
  std::vector<btVector3> poolBoxes_;
  // A group's moved colliders (own: index in its list) and what lies around them (a slot).
  struct SweepBox {
    btVector3 min, max;
    int index;
    bool own;
  };
  std::vector<SweepBox> sweep_;
  std::vector<PairKey> pairs_;  // (own index, candidate slot)
  std::vector<int> children_;
  ContactTable contacts_;
  std::vector<int> partners_;      // Resolve's copy of a collider's contacts
  std::vector<int> stayPartners_;  // DeliverStay's
  std::vector<int> forgotten_;     // slots whose pairs manifoldPairs_ still holds
  ColliderListeners listeners_;
  std::vector<ColliderListeners::Entry> delivering_;  // Deliver's copy of a side's listeners
  std::uint64_t detectStamp_ = 0;
  // detectStamp_ when a collider (all of a body's solid colliders) was settled by a group.
  std::vector<std::uint64_t> resolvedColliders_, resolvedBodies_;
  std::vector<PairKey> groups_;                  // (body slot, collider slot)
  std::vector<const btCollisionObject*> found_;  // the box queries' buffer
};

}  // namespace salvo::detail
