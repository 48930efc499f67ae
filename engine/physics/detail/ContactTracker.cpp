#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/UserIndex.h"

namespace salvo::detail {
namespace {

struct ObjectCollector : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*> objects;
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

bool Overlap(const btVector3& minA, const btVector3& maxA, const btVector3& minB,
             const btVector3& maxB) {
  return minA.x() <= maxB.x() && minB.x() <= maxA.x() && minA.y() <= maxB.y() &&
         minB.y() <= maxA.y() && minA.z() <= maxB.z() && minB.z() <= maxA.z();
}

// Child indices of a compound whose boxes in the compound's tree meet a volume.
struct ChildCollector : btDbvt::ICollide {
  std::vector<int>* out = nullptr;
  void Process(const btDbvtNode* leaf) override { out->push_back(leaf->dataAsInt); }
};

// A world box in the frame `pose` maps to (a box around the turned box).
btDbvtVolume LocalVolume(const btTransform& pose, const btVector3& min, const btVector3& max) {
  const btTransform inverse = pose.inverse();
  const btVector3 centre = inverse(btScalar(0.5) * (min + max));
  const btVector3 half = btScalar(0.5) * (max - min);
  const btMatrix3x3& basis = inverse.getBasis();
  const btVector3 extent(basis[0].absolute().dot(half), basis[1].absolute().dot(half),
                         basis[2].absolute().dot(half));
  return btDbvtVolume::FromCE(centre, extent);
}

// 0, 1 or 2: the axis along which `size` is longest (the first of equals).
int LongestAxis(const btVector3& size) {
  return size.x() >= size.y() && size.x() >= size.z() ? 0 : (size.y() >= size.z() ? 1 : 2);
}

}  // namespace

bool ContactTracker::IsTouching(int a, int b) const {
  return contacts_.Touching(a, b);
}

bool ContactTracker::TrackerOwned(int a, int b) const {
  const ColliderRec& A = world_.colliders_[a];
  const ColliderRec& B = world_.colliders_[b];
  if (A.body >= 0 && A.body == B.body)
    return false;  // a body's own colliders never report each other
  if (A.trigger || B.trigger)
    return true;
  if (world_.IsDynamic(a) || world_.IsDynamic(b))
    return false;
  return A.body >= 0 || B.body >= 0;  // static geometry does not touch static geometry
}

bool ContactTracker::TriggerPair(int a, int b) const {
  return world_.colliders_[a].trigger || world_.colliders_[b].trigger;
}

unsigned ContactTracker::Hears(int slot) {
  // Listeners come and go only with the epoch, so an answer of this epoch stands without a
  // look at the objects' component lists.
  const std::uint64_t epoch = ListenerEpoch();
  if (const ColliderListeners::Set* cached = listeners_.Find(slot);
      cached != nullptr && cached->valid && cached->hearsEpoch == epoch)
    return cached->hears;
  ColliderListeners::Set& set = listeners_.Of(slot, *world_.colliders_[slot].collider);
  if (set.hearsEpoch == epoch)
    return set.hears;
  unsigned hears = kHearsNothing;
  for (const ColliderListeners::Side& side : set.sides) {
    for (const ColliderListeners::Entry& e : side.entries) {
      if (e.listener->listening())
        hears |= kHearsTriggers | (e.listener->receivesCollisions() ? kHearsCollisions : 0u);
    }
  }
  set.hearsEpoch = epoch;
  set.hears = hears;
  return hears;
}

bool ContactTracker::Heard(int a, int b) {
  return ((Hears(a) | Hears(b)) & HearingOf(TriggerPair(a, b))) != 0;
}

void ContactTracker::Rebuilt(int slot) {
  listeners_.Invalidate(slot);
}

bool ContactTracker::InManifolds(int a, int b) const {
  return std::binary_search(manifoldPairs_.begin(), manifoldPairs_.end(), MakeContactKey(a, b));
}

Vector3 ContactTracker::VelocityOf(int slot) const {
  const int b = world_.colliders_[slot].body;
  if (b < 0 || !world_.bodies_[b].body)
    return Vector3(0.f);
  return FromBt(world_.bodies_[b].body->getLinearVelocity());
}

void ContactTracker::Begin(int a, int b, const btVector3& point, const btVector3& normal) {
  contacts_.Link(a, b);
  const Kind kind = TriggerPair(a, b) ? Kind::kTriggerEnter : Kind::kCollisionEnter;
  events_.push_back({kind, world_.colliders_[a].collider, world_.colliders_[b].collider,
                     FromBt(point), FromBt(normal), VelocityOf(a) - VelocityOf(b)});
}

void ContactTracker::End(int a, int b) {
  contacts_.Unlink(a, b);
  const Kind kind = TriggerPair(a, b) ? Kind::kTriggerExit : Kind::kCollisionExit;
  events_.push_back({kind, world_.colliders_[a].collider, world_.colliders_[b].collider,
                     Vector3(0.f), Vector3(0.f), VelocityOf(a) - VelocityOf(b)});
}

void ContactTracker::Forget(int slot) {
  contacts_.Clear(slot);
  listeners_.Invalidate(slot);
  // Its pairs leave manifoldPairs_ at the next Detect, in one pass for all forgotten slots
  // (a pass per collider was quadratic when a wreck's colliders went at once). Until then
  // nothing reads the list, and a slot taken again has no pairs in it yet.
  forgotten_.push_back(slot);
}

void ContactTracker::PurgeForgotten() {
  if (forgotten_.empty())
    return;
  std::sort(forgotten_.begin(), forgotten_.end());
  const auto gone = [this](PairKey key) {
    return std::binary_search(forgotten_.begin(), forgotten_.end(), PairKeyFirst(key)) ||
           std::binary_search(forgotten_.begin(), forgotten_.end(), PairKeySecond(key));
  };
  std::erase_if(manifoldPairs_, gone);
  forgotten_.clear();
}

void ContactTracker::ReadManifolds() {
  btDispatcher& dispatcher = *world_.solids_->getDispatcher();
  std::vector<PairKey> current;
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      const int a = world_.SlotOf(m->getBody0(), p.m_index0);
      const int b = world_.SlotOf(m->getBody1(), p.m_index1);
      if (a < 0 || b < 0 || a == b || world_.colliders_[a].collider == nullptr ||
          world_.colliders_[b].collider == nullptr)
        continue;
      const bool present = IsTouching(a, b);
      // Entering needs real contact; once in, any point Bullet keeps holds the contact,
      // so a resting body does not flicker in and out.
      if (!present && p.getDistance() > PhysicsWorld::kTouchDistance)
        continue;
      current.push_back(MakeContactKey(a, b));
      if (!present)
        Begin(a, b, p.getPositionWorldOnB(), p.m_normalWorldOnB);
    }
  }
  std::sort(current.begin(), current.end());
  current.erase(std::unique(current.begin(), current.end()), current.end());
  for (PairKey key : manifoldPairs_) {
    if (std::binary_search(current.begin(), current.end(), key))
      continue;
    const int a = PairKeyFirst(key), b = PairKeySecond(key);
    if (!IsTouching(a, b))
      continue;
    if (TrackerOwned(a, b)) {
      // A body turned kinematic: the tracker takes the pair over.
      world_.MarkMoved(a);
      world_.MarkMoved(b);
    } else {
      End(a, b);
    }
  }
  manifoldPairs_ = std::move(current);
}

void ContactTracker::AabbOf(int slot, btVector3& min, btVector3& max) {
  const ColliderRec& c = world_.colliders_[slot];
  c.shape->getAabb(world_.Placed(slot).getWorldTransform(), min, max);
}

bool ContactTracker::Resolved(int slot) const {
  return static_cast<std::size_t>(slot) < resolvedColliders_.size() &&
         resolvedColliders_[static_cast<std::size_t>(slot)] == detectStamp_;
}

bool ContactTracker::BodyResolved(int body) const {
  return static_cast<std::size_t>(body) < resolvedBodies_.size() &&
         resolvedBodies_[static_cast<std::size_t>(body)] == detectStamp_;
}

void ContactTracker::ChildrenIn(int bodySlot, const btVector3& min, const btVector3& max,
                                std::vector<int>& out, std::vector<btVector3>* boxes) {
  const BodyRec& b = world_.bodies_[bodySlot];
  // Keeps a child whose box meets [min, max] (and its box when asked).
  const auto take = [&](int child) {
    btVector3 childMin, childMax;
    AabbOf(child, childMin, childMax);
    if (!Overlap(min, max, childMin, childMax))
      return;
    out.push_back(child);
    if (boxes != nullptr) {
      boxes->push_back(childMin);
      boxes->push_back(childMax);
    }
  };
  const btDbvt* tree = b.compound ? b.compound->getDynamicAabbTree() : nullptr;
  if (tree != nullptr && b.body && b.colliders.size() >= kGroupSize) {
    // A large compound (a sinking hull section): its own tree finds the children near the
    // box instead of a box for each of its hundreds of children.
    children_.clear();
    ChildCollector collector;
    collector.out = &children_;
    tree->collideTV(tree->m_root, LocalVolume(b.body->getWorldTransform(), min, max), collector);
    for (int index : children_)
      take(b.compound->getChildShape(index)->getUserIndex());
    return;
  }
  for (int child : b.colliders) {
    const ColliderRec& rec = world_.colliders_[child];
    if (!rec.trigger && rec.built)
      take(child);
  }
}

void ContactTracker::Gather(const btVector3& min, const btVector3& max, bool withSolids,
                            int ownBody, std::vector<int>& out) {
  ObjectCollector found;
  found.objects.swap(found_);
  found.objects.clear();
  world_.triggers_->getBroadphase()->aabbTest(min, max, found);
  if (withSolids)
    world_.solids_->getBroadphase()->aabbTest(min, max, found);
  for (const btCollisionObject* o : found.objects) {
    const int index = o->getUserIndex();
    if (UserIndex::IsCollider(index)) {
      out.push_back(index);
      continue;
    }
    const int bodySlot = UserIndex::BodySlot(index);
    if (bodySlot == ownBody)
      continue;  // a body's own colliders never meet each other
    if (BodyResolved(bodySlot))
      continue;  // a group of this step already met everything around it
    ChildrenIn(bodySlot, min, max, out);
  }
  found_.swap(found.objects);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

void ContactTracker::Evaluate(int slot) {
  ColliderRec& c = world_.colliders_[slot];
  if (c.collider == nullptr || !c.built)
    return;
  btVector3 min, max;
  AabbOf(slot, min, max);
  candidates_.clear();
  // Solid pairs with a dynamic body are Bullet's.
  Gather(min, max, c.trigger || !world_.IsDynamic(slot), c.body, candidates_);
  Resolve(slot);
}

void ContactTracker::EvaluateBody(int body, const std::vector<int>& slots) {
  // One box query for the whole body; then its moved colliders and the colliders found that
  // could pair with them (not the body's own, not dynamic solids: Bullet's pairs, not those a
  // group settled earlier in the step) are swept along the body's longest axis, so a section
  // of hundreds of colliders beside hundreds of others costs about what they touch, not their
  // product.
  // The body's trigger colliders (a section's trigger copies) go with it: they reach past its
  // solids, so the box around the group takes them in.
  btRigidBody& rb = *world_.bodies_[body].body;
  btVector3 min, max;
  rb.getCollisionShape()->getAabb(rb.getWorldTransform(), min, max);
  bool triggers = false;
  for (int slot : slots) {
    const ColliderRec& c = world_.colliders_[slot];
    if (c.collider == nullptr || !c.built || !c.trigger)
      continue;
    triggers = true;
    btVector3 triggerMin, triggerMax;
    AabbOf(slot, triggerMin, triggerMax);
    min.setMin(triggerMin);
    max.setMax(triggerMax);
  }
  const unsigned groupHears = GroupHears(slots);
  GatherAround(body, min, max, triggers);
  SweepPairable(body, groupHears, triggers);
  if (sweep_.empty()) {
    EndGroupContacts(slots);
    return;
  }
  SweepOwn(slots);
  PairAlong(LongestAxis(max - min));
  ResolveGroup(slots);
}

unsigned ContactTracker::GroupHears(const std::vector<int>& slots) {
  // What lies around pairs with the group only if someone hears the pair: a wreck's sections
  // hear nothing, so their thousands of touching fragments, and the other sections' trigger
  // buttons over them, are left out.
  unsigned hears = kHearsNothing;
  for (int slot : slots)
    if (world_.colliders_[slot].collider != nullptr)
      hears |= Hears(slot);
  return hears;
}

void ContactTracker::GatherAround(int body, const btVector3& min, const btVector3& max,
                                  bool withDynamic) {
  ObjectCollector found;
  found.objects.swap(found_);
  found.objects.clear();
  world_.triggers_->getBroadphase()->aabbTest(min, max, found);
  world_.solids_->getBroadphase()->aabbTest(min, max, found);
  pool_.clear();
  poolBoxes_.clear();
  for (const btCollisionObject* o : found.objects) {
    const int index = o->getUserIndex();
    if (UserIndex::IsCollider(index)) {
      pool_.push_back(index);
      poolBoxes_.resize(poolBoxes_.size() + 2);
      AabbOf(index, poolBoxes_[poolBoxes_.size() - 2], poolBoxes_.back());
      continue;
    }
    const int other = UserIndex::BodySlot(index);
    if (other != body && (withDynamic || world_.bodies_[other].kinematic) && !BodyResolved(other))
      ChildrenIn(other, min, max, pool_, &poolBoxes_);
  }
  found_.swap(found.objects);
}

void ContactTracker::SweepPairable(int body, unsigned groupHears, bool groupTriggers) {
  sweep_.clear();
  for (std::size_t i = 0; i < pool_.size(); ++i) {
    const int other = pool_[i];
    const ColliderRec& o = world_.colliders_[other];
    // With the group's triggers every pair may be a trigger pair.
    const unsigned needs = HearingOf(o.trigger) | (groupTriggers ? kHearsTriggers : 0u);
    if (o.body == body || Resolved(other) || ((groupHears | Hears(other)) & needs) == 0)
      continue;
    SweepBox box;
    box.min = poolBoxes_[2 * i];
    box.max = poolBoxes_[2 * i + 1];
    box.index = other;
    box.own = false;
    sweep_.push_back(box);
  }
}

void ContactTracker::EndGroupContacts(const std::vector<int>& slots) {
  // Nothing around to pair with (a sinking section in open water): the boxes of the group's
  // colliders are not needed.
  candidates_.clear();
  for (int slot : slots) {
    const ColliderRec& c = world_.colliders_[slot];
    if (c.collider != nullptr && c.built && contacts_.Count(slot) > 0)
      Resolve(slot);
  }
}

void ContactTracker::SweepOwn(const std::vector<int>& slots) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const ColliderRec& c = world_.colliders_[slots[i]];
    if (c.collider == nullptr || !c.built)
      continue;
    SweepBox box;
    AabbOf(slots[i], box.min, box.max);
    box.index = static_cast<int>(i);
    box.own = true;
    sweep_.push_back(box);
  }
}

void ContactTracker::PairAlong(int axis) {
  std::sort(sweep_.begin(), sweep_.end(),
            [axis](const SweepBox& l, const SweepBox& r) { return l.min[axis] < r.min[axis]; });
  pairs_.clear();
  for (std::size_t i = 0; i < sweep_.size(); ++i) {
    const SweepBox& l = sweep_[i];
    for (std::size_t j = i + 1; j < sweep_.size() && sweep_[j].min[axis] <= l.max[axis]; ++j) {
      const SweepBox& r = sweep_[j];
      if (l.own == r.own || !Overlap(l.min, l.max, r.min, r.max))
        continue;
      const SweepBox& own = l.own ? l : r;
      const SweepBox& other = l.own ? r : l;
      pairs_.push_back(MakePairKey(own.index, other.index));
    }
  }
  std::sort(pairs_.begin(), pairs_.end());
}

void ContactTracker::ResolveGroup(const std::vector<int>& slots) {
  // pairs_ is sorted by the own collider's place in `slots`: each takes its run.
  std::size_t next = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    candidates_.clear();
    for (; next < pairs_.size() && PairKeyFirst(pairs_[next]) == static_cast<int>(i); ++next)
      candidates_.push_back(PairKeySecond(pairs_[next]));
    const ColliderRec& c = world_.colliders_[slots[i]];
    if (c.collider == nullptr || !c.built ||
        (candidates_.empty() && contacts_.Count(slots[i]) == 0))
      continue;
    Resolve(slots[i]);
  }
}

void ContactTracker::Resolve(int slot) {
  btCollisionObject& object = world_.Placed(slot);
  for (int other : candidates_) {
    if (other == slot || !TrackerOwned(slot, other) || Resolved(other))
      continue;
    if (!Heard(slot, other)) {
      // Nobody hears this pair: not tracked (a contact from before a listener left ends).
      if (IsTouching(slot, other))
        End(slot, other);
      continue;
    }
    btCollisionObject& placed = world_.Placed(other);
    const bool touching = world_.Touching(object, placed);
    const bool present = IsTouching(slot, other);
    if (touching && !present) {
      // Collision events carry a contact point; trigger events need none.
      btVector3 point = object.getWorldTransform().getOrigin(), normal(0, 1, 0);
      if (!TriggerPair(slot, other))
        world_.Touching(object, placed, &point, &normal);
      Begin(slot, other, point, normal);
    } else if (!touching && present) {
      End(slot, other);
    }
  }
  // Contacts with colliders whose boxes no longer meet this one's (End changes the list).
  contacts_.PartnersOf(slot, partners_);
  for (int other : partners_) {
    if (Resolved(other))
      continue;  // its group settled this pair earlier in the step
    if (TrackerOwned(slot, other)) {
      if (!std::binary_search(candidates_.begin(), candidates_.end(), other))
        End(slot, other);
    } else if (!InManifolds(slot, other)) {
      // A body turned dynamic: Bullet reports the contact from the next step on, so it is
      // handed over while it lasts.
      if (world_.Touching(object, world_.Placed(other)))
        handover_.push_back(MakeContactKey(slot, other));
      else
        End(slot, other);
    }
  }
}

bool ContactTracker::Quiet(int slot) const {
  return static_cast<std::size_t>(slot) < quietStamps_.size() &&
         quietStamps_[static_cast<std::size_t>(slot)] == quietStamp_;
}

void ContactTracker::EvaluateSingles() {
  // A collider that hears nothing and touches nothing (the thousands of fragments and trigger
  // copies of a target that just woke) can only begin a contact someone hears with a collider
  // that hears. When such quiet colliders outnumber the hearing ones, the hearing ones look
  // for them, instead of a box query per quiet collider.
  ++quietStamp_;
  quietStamps_.resize(world_.colliders_.size(), 0);
  std::size_t quiet = 0;
  for (int slot : singles_) {
    const ColliderRec& c = world_.colliders_[slot];
    if (c.collider != nullptr && c.built && Hears(slot) == kHearsNothing &&
        contacts_.Count(slot) == 0) {
      quietStamps_[static_cast<std::size_t>(slot)] = quietStamp_;
      ++quiet;
    }
  }
  hearing_.clear();
  if (quiet >= kQuietBulk) {
    for (std::size_t slot = 0; slot < world_.colliders_.size(); ++slot) {
      const ColliderRec& c = world_.colliders_[slot];
      if (c.collider != nullptr && c.built && !Quiet(static_cast<int>(slot)) &&
          Hears(static_cast<int>(slot)) != kHearsNothing)
        hearing_.push_back(static_cast<int>(slot));
    }
  }
  if (quiet < kQuietBulk || hearing_.size() * 2 > quiet) {
    for (int slot : singles_)
      Evaluate(slot);
    return;
  }
  for (int slot : singles_)
    if (!Quiet(slot))
      Evaluate(slot);
  // Each hearing collider's quiet neighbours, as (quiet, hearing) pairs; the boxes meet both
  // ways, and Resolve leaves out the pairs the quiet collider's own query would have.
  quietPairs_.clear();
  for (int slot : hearing_) {
    btVector3 min, max;
    AabbOf(slot, min, max);
    around_.clear();
    Gather(min, max, true, world_.colliders_[slot].body, around_);
    for (int other : around_)
      if (Quiet(other))
        quietPairs_.push_back(MakePairKey(other, slot));
  }
  std::sort(quietPairs_.begin(), quietPairs_.end());
  for (std::size_t i = 0; i < quietPairs_.size();) {
    const int slot = PairKeyFirst(quietPairs_[i]);
    candidates_.clear();
    for (; i < quietPairs_.size() && PairKeyFirst(quietPairs_[i]) == slot; ++i)
      candidates_.push_back(PairKeySecond(quietPairs_[i]));
    Resolve(slot);
  }
}

void ContactTracker::Detect(std::vector<int>& moved) {
  PurgeForgotten();
  ReadManifolds();
  // The colliders of a large kinematic body move together (a ship's section sinking): they are
  // tested as a group. Everything else one by one.
  groups_.clear();
  singles_.clear();
  for (std::size_t i = 0; i < moved.size(); ++i) {
    const int slot = moved[i];
    const ColliderRec& c = world_.colliders_[slot];
    if (c.collider != nullptr && c.built && c.body >= 0 && !world_.IsDynamic(slot) &&
        world_.bodies_[c.body].body && world_.bodies_[c.body].colliders.size() >= kGroupSize) {
      groups_.push_back(MakePairKey(c.body, slot));
      continue;
    }
    singles_.push_back(slot);
  }
  EvaluateSingles();
  std::sort(groups_.begin(), groups_.end());
  // Two groups moving side by side (a ship's sections sinking) would each test every pair
  // between them: once a group is done, its colliders' pairs are settled for this step and
  // the later groups leave them out.
  ++detectStamp_;
  resolvedColliders_.resize(world_.colliders_.size(), 0);
  resolvedBodies_.resize(world_.bodies_.size(), 0);
  std::vector<int> slots;
  for (std::size_t i = 0; i < groups_.size();) {
    const int body = PairKeyFirst(groups_[i]);
    slots.clear();
    for (; i < groups_.size() && PairKeyFirst(groups_[i]) == body; ++i)
      slots.push_back(PairKeySecond(groups_[i]));
    EvaluateBody(body, slots);
    std::size_t movedSolids = 0;
    for (int slot : slots) {
      resolvedColliders_[static_cast<std::size_t>(slot)] = detectStamp_;
      movedSolids += world_.colliders_[slot].trigger ? 0 : 1;
    }
    const BodyRec& b = world_.bodies_[body];
    const std::size_t solids =
        b.compound ? static_cast<std::size_t>(b.compound->getNumChildShapes()) : 1;
    if (movedSolids == solids)
      resolvedBodies_[static_cast<std::size_t>(body)] = detectStamp_;
  }
  // Handed-over pairs end next step unless Bullet reports them.
  if (!handover_.empty()) {
    manifoldPairs_.insert(manifoldPairs_.end(), handover_.begin(), handover_.end());
    std::sort(manifoldPairs_.begin(), manifoldPairs_.end());
    manifoldPairs_.erase(std::unique(manifoldPairs_.begin(), manifoldPairs_.end()),
                         manifoldPairs_.end());
    handover_.clear();
  }
}

bool ContactTracker::Registered(Collider* collider) const {
  return collider != nullptr && world_.Find(*collider) != nullptr;
}

void ContactTracker::Deliver(Kind kind, const Ref<Collider>& self, const Ref<Collider>& other,
                             Vector3 point, Vector3 normal, Vector3 relativeVelocity) {
  Collider* s = self.get();
  if (!Registered(s) || !Registered(other.get()))
    return;
  const int slot = static_cast<int>(world_.Find(*s) - world_.colliders_.data());
  GameObject* objects[2];
  {
    const ColliderListeners::Set& set = listeners_.Of(slot, *s);
    objects[0] = set.sides[0].object;
    objects[1] = set.sides[1].object;
  }
  const detail::TypeKey key = detail::KeyOf<PhysicsListener>();
  for (int i = 0; i < 2; ++i) {
    GameObject* object = objects[i];
    if (object == nullptr)
      continue;
    // The listeners found before, while the object's component list is the one they were
    // found in; once a listener adds or takes out components (or the set was found again for
    // another collider in the slot), the rest is read from the object itself, by index.
    std::size_t from = 0;
    const ColliderListeners::Set* set = listeners_.Find(slot);
    const std::uint32_t version = object->componentsVersion();
    if (set != nullptr && set->valid && set->sides[i].object == object &&
        set->sides[i].version == version) {
      delivering_ = set->sides[i].entries;
      bool changed = false;
      for (const ColliderListeners::Entry& e : delivering_) {
        if (!e.listener->listening() || !e.component->isActiveAndEnabled())
          continue;
        if (!Call(kind, *e.listener, self, other, point, normal, relativeVelocity))
          return;
        if (object->componentsVersion() != version) {
          from = e.index + 1;
          changed = true;
          break;
        }
      }
      if (!changed)
        continue;
    }
    for (std::size_t k = from; k < object->components().size(); ++k) {
      Component* component = object->components()[k].get();
      auto* listener = static_cast<PhysicsListener*>(detail::CastComponent(component, key));
      if (listener == nullptr || !listener->listening() || !component->isActiveAndEnabled())
        continue;
      if (!Call(kind, *listener, self, other, point, normal, relativeVelocity))
        return;
    }
  }
}

bool ContactTracker::Call(Kind kind, PhysicsListener& listener, const Ref<Collider>& self,
                          const Ref<Collider>& other, Vector3 point, Vector3 normal,
                          Vector3 relativeVelocity) {
  // A listener may have switched either collider off meanwhile.
  Collider* s = self.get();
  Collider* o = other.get();
  if (!Registered(s) || !Registered(o))
    return false;
  switch (kind) {
    case Kind::kTriggerEnter:
      listener.OnTriggerEnter(*o);
      break;
    case Kind::kTriggerExit:
      listener.OnTriggerExit(*o);
      break;
    case Kind::kCollisionEnter:
    case Kind::kCollisionExit: {
      Collision collision;
      collision.collider = o;
      collision.rigidbody = o->attachedRigidbody();
      collision.point = point;
      collision.normal = normal;
      collision.relativeVelocity = relativeVelocity;
      if (kind == Kind::kCollisionEnter)
        listener.OnCollisionEnter(collision);
      else
        listener.OnCollisionExit(collision);
      break;
    }
  }
  return true;
}

void ContactTracker::Dispatch() {
  // The two buffers trade places, so neither is grown again every step.
  dispatching_.clear();
  dispatching_.swap(events_);
  for (const Event& e : dispatching_) {
    Deliver(e.kind, e.a, e.b, e.point, e.normal, e.relativeVelocity);
    Deliver(e.kind, e.b, e.a, e.point, -e.normal, -e.relativeVelocity);
  }
  DeliverStay();
}

void ContactTracker::DeliverStay() {
  if (TriggerStayListeners().empty())
    return;
  const std::vector<PhysicsListener*> listeners = TriggerStayListeners();
  std::vector<int> slots;
  for (PhysicsListener* listener : listeners) {
    // The cast across to the component is made once per listener, not every step.
    if (listener->component_ == nullptr)
      listener->component_ = dynamic_cast<Component*>(listener);
    Component* component = listener->component_;
    if (component == nullptr || !listener->listening() || !component->isActiveAndEnabled())
      continue;
    GameObject* object = component->gameObject();
    slots.clear();
    for (Collider* c : object->GetComponents<Collider>()) {
      if (const ColliderRec* rec = world_.Find(*c))
        slots.push_back(static_cast<int>(rec - world_.colliders_.data()));
    }
    if (Rigidbody* rb = object->GetComponent<Rigidbody>()) {
      if (BodyRec* b = world_.Find(*rb))
        slots.insert(slots.end(), b->colliders.begin(), b->colliders.end());
    }
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    for (int slot : slots) {
      contacts_.PartnersOf(slot, stayPartners_);
      for (int other : stayPartners_) {
        Collider* self = world_.colliders_[slot].collider;
        Collider* o = world_.colliders_[other].collider;
        if (self == nullptr || o == nullptr || !TriggerPair(slot, other) ||
            !component->isActiveAndEnabled())
          continue;
        listener->OnTriggerStay(*o);
      }
    }
  }
}

}  // namespace salvo::detail
