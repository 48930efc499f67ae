#include "engine/physics/detail/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/JointBuilder.h"
#include "engine/physics/detail/ShapeFactory.h"
#include "engine/physics/detail/UserIndex.h"
#include "engine/time/Time.h"

namespace salvo::detail {
namespace {

// Bullet's own filter groups: dynamic bodies pair with everything, static and kinematic
// objects only with dynamic ones. Trigger objects get a group of their own.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kAll = btBroadphaseProxy::AllFilter;

// A kinematic body that has not moved for this many steps goes to sleep.
constexpr int kKinematicSleepSteps = 2;

// New trigger colliders since the last full rebuild of the trigger tree that call for another
// (when they are also a quarter of the tree).
constexpr int kTriggerRebuildAdds = 1024;
// Leaves per group below which a full rebuild of the trigger tree pairs leaves bottom-up.
constexpr int kTriggerTreeGroup = 16;
// Incremental rebalancing passes of the trigger tree per step (Bullet's stepped trees get 1).
constexpr int kTriggerTreePasses = 1;

// Never destroyed at exit, so components destroyed late never reach a dead world.
PhysicsWorld* current = nullptr;
std::uint32_t nextWorldId = 1;

bool NearlySame(const btTransform& a, const btTransform& b) {
  // Within 0.1 mm and about 0.1 degree: float rounding of a moving body's children stays
  // under it.
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-8f &&
         std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.f) < 1e-6f;
}

// Bullet's own group and mask test, and then: two bodies of the same collision group (kept in
// the Bullet body's second user index) never pair.
struct GroupFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
      return false;
    const int group = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex2();
    return group <= 0 ||
           group != static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex2();
  }
};
GroupFilter groupFilter;

btTransform BodyPoseOf(const Transform& t) {
  return ToBt(t.position(), t.rotation());
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  if (current == nullptr)
    current = new PhysicsWorld();
  return *current;
}

PhysicsWorld* PhysicsWorld::Existing() {
  return current;
}

void PhysicsWorld::Recreate() {
  delete current;
  current = new PhysicsWorld();
}

PhysicsWorld::PhysicsWorld() : id_(nextWorldId++) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  solidBroadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  solids_ = std::make_unique<SolidsWorld>(dispatcher_.get(), solidBroadphase_.get(), solver_.get(),
                                          config_.get());
  // Only what is awake gets its box recomputed each step; static objects moved through
  // their transforms are updated when they move.
  solids_->setForceUpdateAllAabbs(false);
  solids_->getPairCache()->setOverlapFilterCallback(&groupFilter);
  solids_->setGravity(ToBt(gravity_));
  // Six solver passes per step, as phone games commonly use: debris and stacks settle as well
  // as with Bullet's ten, and a falling ship's fragments cost less.
  solids_->getSolverInfo().m_numIterations = kSolverIterations;
  // The trigger world is never stepped, so it needs no pair cache.
  triggerPairs_ = std::make_unique<btNullPairCache>();
  triggerBroadphase_ = std::make_unique<btDbvtBroadphase>(triggerPairs_.get());
  triggers_ = std::make_unique<btCollisionWorld>(dispatcher_.get(), triggerBroadphase_.get(),
                                                 config_.get());
  triggers_->setForceUpdateAllAabbs(false);
  placeholderShape_ = std::make_unique<btSphereShape>(0.05f);
  tracker_ = std::make_unique<ContactTracker>(*this);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world (none should) must not reach it again.
  for (JointRec& j : joints_) {
    RemoveJointConstraint(j);
    if (j.joint != nullptr)
      j.joint->physicsSlot_ = -1;
  }
  for (ColliderRec& c : colliders_) {
    if (c.world != nullptr)
      c.world->removeCollisionObject(c.object.get());
    if (c.collider != nullptr)
      c.collider->physicsSlot_ = -1;
  }
  for (BodyRec& b : bodies_) {
    if (b.inWorld)
      solids_->removeRigidBody(b.body.get());
    if (b.rb != nullptr)
      b.rb->physicsSlot_ = -1;
  }
  // Transforms of records still here are alive (their components are): not watched any more.
  for (WatchRec& w : watches_) {
    if (w.transform != nullptr)
      w.transform->SetWatch(Transform::Watch::kNone, -1);
  }
}

// --- registration ---

void PhysicsWorld::AddCollider(Collider& collider) {
  if (Find(collider) != nullptr)
    return;
  int slot;
  if (!freeColliders_.empty()) {
    slot = freeColliders_.back();
    freeColliders_.pop_back();
  } else {
    slot = static_cast<int>(colliders_.size());
    colliders_.emplace_back();
  }
  ColliderRec& rec = colliders_[slot];
  rec = ColliderRec{};
  rec.collider = &collider;
  rec.transform = collider.transform();
  rec.object = std::make_unique<btCollisionObject>();
  collider.physicsSlot_ = slot;
  collider.physicsWorld_ = id_;
  dirtyColliders_.push_back(slot);
  Watch(*rec.transform, slot, -1);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  ColliderRec* rec = Find(collider);
  if (rec == nullptr)
    return;
  const int slot = collider.physicsSlot_;
  tracker_->Forget(slot);
  UnbuildCollider(slot, true);
  Unwatch(*rec->transform, slot, -1);
  // Left in dirtyColliders_: Flush skips free slots, and a slot taken again is dirty anyway.
  // Erasing it cost a pass over the list per collider when a wreck's thousands went at once.
  rec->collider = nullptr;
  rec->object.reset();
  collider.physicsSlot_ = -1;
  freeColliders_.push_back(slot);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
  if (Find(collider) != nullptr)
    dirtyColliders_.push_back(collider.physicsSlot_);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (Find(rb) != nullptr)
    return;
  int slot;
  if (!freeBodies_.empty()) {
    slot = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    slot = static_cast<int>(bodies_.size());
    bodies_.emplace_back();
  }
  BodyRec& b = bodies_[slot];
  b = BodyRec{};
  b.rb = &rb;
  b.transform = rb.transform();
  rb.physicsSlot_ = slot;
  rb.physicsWorld_ = id_;
  dirtyBodies_.push_back(slot);
  Watch(*b.transform, -1, slot);
  // Colliders below it now belong to it.
  for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>())
    ColliderChanged(*c);
  // Joints waiting for this body.
  for (std::size_t j = 0; j < joints_.size(); ++j) {
    if (joints_[j].joint != nullptr && !joints_[j].constraint)
      pendingJoints_.push_back(static_cast<int>(j));
  }
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  BodyRec* b = Find(rb);
  if (b == nullptr)
    return;
  const int slot = rb.physicsSlot_;
  RemoveJointsOf(slot);
  if (b->inWorld)
    solids_->removeRigidBody(b->body.get());
  b->inWorld = false;
  // Its colliders become static, or part of a body further up. Left in dirtyBodies_ (Flush
  // skips free slots, and a slot taken again is dirty anyway): erasing it cost a pass over the
  // list per body when a wreck's bodies went at once.
  const std::vector<int> attached = b->colliders;
  for (int c : attached) {
    UnbuildCollider(c, true);
    dirtyColliders_.push_back(c);
  }
  b->colliders.clear();
  Unwatch(*b->transform, -1, slot);
  b->body.reset();
  b->compound.reset();
  b->rb = nullptr;
  rb.physicsSlot_ = -1;
  freeBodies_.push_back(slot);
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
  if (BodyRec* b = Find(rb)) {
    b->rebuild = true;
    dirtyBodies_.push_back(rb.physicsSlot_);
  }
}

void PhysicsWorld::AddJoint(Joint& joint) {
  if (joint.physicsWorld_ == id_ && joint.physicsSlot_ >= 0)
    return;
  int slot;
  if (!freeJoints_.empty()) {
    slot = freeJoints_.back();
    freeJoints_.pop_back();
  } else {
    slot = static_cast<int>(joints_.size());
    joints_.emplace_back();
  }
  joints_[slot] = JointRec{};
  joints_[slot].joint = &joint;
  joint.physicsSlot_ = slot;
  joint.physicsWorld_ = id_;
  pendingJoints_.push_back(slot);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
  if (joint.physicsWorld_ != id_ || joint.physicsSlot_ < 0)
    return;
  const int slot = joint.physicsSlot_;
  RemoveJointConstraint(joints_[slot]);
  joints_[slot].joint = nullptr;
  std::erase(pendingJoints_, slot);
  joint.physicsSlot_ = -1;
  freeJoints_.push_back(slot);
}

void PhysicsWorld::JointChanged(Joint& joint) {
  if (joint.physicsWorld_ != id_ || joint.physicsSlot_ < 0)
    return;
  RemoveJointConstraint(joints_[joint.physicsSlot_]);
  pendingJoints_.push_back(joint.physicsSlot_);
}

ColliderRec* PhysicsWorld::Find(const Collider& collider) {
  const int slot = collider.physicsSlot_;
  if (collider.physicsWorld_ != id_ || slot < 0 || slot >= static_cast<int>(colliders_.size()) ||
      colliders_[slot].collider != &collider)
    return nullptr;
  return &colliders_[slot];
}

BodyRec* PhysicsWorld::Find(const Rigidbody& rb) {
  const int slot = rb.physicsSlot_;
  if (rb.physicsWorld_ != id_ || slot < 0 || slot >= static_cast<int>(bodies_.size()) ||
      bodies_[slot].rb != &rb)
    return nullptr;
  return &bodies_[slot];
}

btRigidBody* PhysicsWorld::BulletBody(const Rigidbody& rb) {
  BodyRec* b = Find(rb);
  if (b == nullptr)
    return nullptr;
  if (!b->body || b->rebuild)
    Flush();
  return b->body.get();
}

int PhysicsWorld::SlotOf(const btCollisionObject* object, int childIndex) const {
  const int index = object->getUserIndex();
  if (UserIndex::IsCollider(index))
    return index;
  // A body: the collider is the compound's child.
  const int bodySlot = UserIndex::BodySlot(index);
  if (bodySlot < 0 || bodySlot >= static_cast<int>(bodies_.size()))
    return -1;
  if (!bodies_[bodySlot].compound)
    return bodies_[bodySlot].single;
  const btCompoundShape& compound = *bodies_[bodySlot].compound;
  if (childIndex < 0 || childIndex >= compound.getNumChildShapes())
    return -1;
  return compound.getChildShape(childIndex)->getUserIndex();
}

bool PhysicsWorld::IsDynamic(int slot) const {
  const int b = colliders_[slot].body;
  return b >= 0 && !bodies_[b].kinematic;
}

void PhysicsWorld::MarkMoved(int slot) {
  ColliderRec& c = colliders_[slot];
  if (c.movedStamp == moveStamp_)
    return;
  c.movedStamp = moveStamp_;
  moved_.push_back(slot);
}

// --- building ---

int PhysicsWorld::FindBodyFor(const Collider& collider) const {
  for (const Transform* t = collider.transform(); t != nullptr; t = t->parent()) {
    for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>()) {
      const int slot = rb->physicsSlot_;
      if (rb->physicsWorld_ == id_ && slot >= 0 && bodies_[slot].rb == rb)
        return slot;
    }
  }
  return -1;
}

btTransform PhysicsWorld::ColliderPose(const ColliderRec& rec) {
  return ToBt(rec.transform->TransformPoint(rec.center), rec.transform->rotation());
}

void PhysicsWorld::UnbuildCollider(int slot, bool leaving) {
  ColliderRec& c = colliders_[slot];
  if (!c.built)
    return;
  if (c.world != nullptr)
    c.world->removeCollisionObject(c.object.get());
  c.world = nullptr;
  if (c.body >= 0) {
    BodyRec& b = bodies_[c.body];
    if (leaving) {
      // Taken out of the body's list at the next flush, with every other collider leaving it:
      // a wreck's section leaves with its thousand children at once.
      if (!b.collidersStale) {
        b.collidersStale = true;
        staleColliderLists_.push_back(c.body);
      }
    } else {
      std::erase(b.colliders, slot);
    }
    if (!c.trigger && b.rb != nullptr) {
      b.rebuild = true;
      dirtyBodies_.push_back(c.body);
    }
  }
  c.body = -1;
  c.childIndex = -1;
  // The shape may still be a child of a compound until that is rebuilt in this flush.
  if (c.shape)
    retiredShapes_.push_back(std::move(c.shape));
  if (c.mesh)
    retiredMeshes_.push_back(std::move(c.mesh));
  c.built = false;
  tracker_->Rebuilt(slot);
}

void PhysicsWorld::BuildCollider(int slot) {
  UnbuildCollider(slot);
  ColliderRec& c = colliders_[slot];
  Collider& collider = *c.collider;
  const Transform& t = *collider.transform();
  c.trigger = collider.isTrigger();
  c.body = FindBodyFor(collider);
  c.scale = t.lossyScale();
  c.synced = t.localToWorldMatrix();
  const ColliderShape desc = collider.shape();
  c.center = desc.center;
  ShapeFactory::Built built =
      ShapeFactory::Create(desc, c.scale, c.body >= 0, collider.gameObject()->name());
  c.shape = std::move(built.shape);
  c.mesh = std::move(built.mesh);
  c.shape->setUserIndex(slot);
  c.object->setCollisionShape(c.shape.get());
  c.object->setUserIndex(slot);
  c.object->setWorldTransform(ColliderPose(c));
  if (c.body >= 0) {
    BodyRec& b = bodies_[c.body];
    b.colliders.push_back(slot);
    c.local = BodyPoseOf(*b.transform).inverse() * ColliderPose(c);
    c.syncedLocalVersion = c.transform->localVersion();
    if (!c.trigger) {
      b.rebuild = true;
      dirtyBodies_.push_back(c.body);
    }
  }
  if (c.trigger) {
    c.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    triggers_->addCollisionObject(c.object.get(), kTriggerGroup, kAll);
    c.world = triggers_.get();
    // Only a new collider grows the tree: a rebuild (a missile's capsule as it scales in
    // flight, every step) takes its leaf out and back like a move.
    if (!c.inTriggerTree) {
      c.inTriggerTree = true;
      ++triggersAdded_;
    }
  } else if (c.body < 0) {
    c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    solids_->addCollisionObject(c.object.get(), kStaticGroup, kAll ^ kStaticGroup);
    c.world = solids_.get();
  }
  c.built = true;
  // Until now the transform kept the watch of the collider's last build: an unbuilt collider
  // is built again in the next flush, before any sync, or leaves the world.
  if (const bool riding = Riding(c); riding != c.riding) {
    c.riding = riding;
    UpdateWatch(*c.transform);
  }
  tracker_->Rebuilt(slot);
  MarkMoved(slot);
}

void PhysicsWorld::RebuildBody(int slot) {
  BodyRec& b = bodies_[slot];
  b.rebuild = false;
  TakeBodyOut(slot);
  const btTransform pose = BodyPoseOf(*b.transform);
  const std::vector<int> solids = PlaceSolids(b, pose);
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = ShapeOfBody(b, solids, compound);
  MakeOrReshapeBody(slot, *shape, pose);
  // The old compound goes only now that the body no longer points at it.
  b.compound = std::move(compound);
  SetMotionFlags(b);
  b.body->updateInertiaTensor();
  ApplyBodySettings(b);
  PutBodyIn(b, !solids.empty());
  for (int c : b.colliders)
    MarkMoved(c);
  for (std::size_t j = 0; j < joints_.size(); ++j) {
    if (joints_[j].joint != nullptr && !joints_[j].constraint)
      pendingJoints_.push_back(static_cast<int>(j));
  }
}

void PhysicsWorld::TakeBodyOut(int slot) {
  BodyRec& b = bodies_[slot];
  RemoveJointsOf(slot);
  if (b.inWorld)
    solids_->removeRigidBody(b.body.get());
  b.inWorld = false;
}

std::vector<int> PhysicsWorld::PlaceSolids(BodyRec& b, const btTransform& pose) {
  std::vector<int> solids;
  for (int c : b.colliders) {
    ColliderRec& rec = colliders_[c];
    rec.childIndex = -1;
    if (!rec.trigger && rec.built) {
      rec.local = pose.inverse() * ColliderPose(rec);
      rec.syncedLocalVersion = rec.transform->localVersion();
      solids.push_back(c);
    }
  }
  return solids;
}

btCollisionShape* PhysicsWorld::ShapeOfBody(BodyRec& b, const std::vector<int>& solids,
                                            std::unique_ptr<btCompoundShape>& compound) {
  b.single = -1;
  if (solids.size() == 1 && NearlySame(colliders_[solids[0]].local, btTransform::getIdentity())) {
    b.single = solids[0];
    colliders_[b.single].local.setIdentity();
    return colliders_[b.single].shape.get();
  }
  if (solids.empty())
    return placeholderShape_.get();
  compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
  for (int c : solids) {
    colliders_[c].childIndex = compound->getNumChildShapes();
    compound->addChildShape(colliders_[c].local, colliders_[c].shape.get());
  }
  return compound.get();
}

void PhysicsWorld::MakeOrReshapeBody(int slot, btCollisionShape& shape, const btTransform& pose) {
  BodyRec& b = bodies_[slot];
  b.kinematic = b.rb->isKinematic();
  const float mass = b.kinematic ? 0.f : b.rb->mass();
  btVector3 inertia(0, 0, 0);
  if (!b.kinematic)
    shape.calculateLocalInertia(mass, inertia);
  if (b.body) {
    b.body->setCollisionShape(&shape);
    b.body->setMassProps(mass, inertia);
    return;
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
  info.m_startWorldTransform = pose;
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserIndex(UserIndex::OfBody(slot));
  b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.currentPosition = b.previousPosition = b.transform->position();
  b.currentRotation = b.previousRotation = b.transform->rotation();
  b.synced = b.transform->localToWorldMatrix();
}

void PhysicsWorld::SetMotionFlags(BodyRec& b) {
  int flags = b.body->getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.kinematic)
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT;
  b.body->setCollisionFlags(flags);
}

void PhysicsWorld::PutBodyIn(BodyRec& b, bool hasSolids) {
  b.body->setUserIndex2(b.rb->collisionGroup());
  const int group = b.kinematic ? kStaticGroup : kDynamicGroup;
  const int mask = b.kinematic ? (kAll ^ kStaticGroup) : kAll;
  // A body without solid colliders is simulated but never collides.
  solids_->addRigidBody(b.body.get(), hasSolids ? group : 0, hasSolids ? mask : 0);
  b.inWorld = true;
  if (b.kinematic) {
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    // Intact kinematic bodies cost nothing until they move.
    b.body->forceActivationState(ISLAND_SLEEPING);
  } else {
    b.body->activate(true);
  }
}

void PhysicsWorld::ApplyBodySettings(BodyRec& b) {
  const Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  body.setGravity(rb.useGravity() && !b.kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
  // Drag is applied by us (Bullet's damping saturates at 1).
  body.setDamping(0.f, 0.f);
  const unsigned k = rb.constraints();
  using C = RigidbodyConstraints;
  body.setLinearFactor(btVector3((k & C::kFreezePositionX) ? 0.f : 1.f,
                                 (k & C::kFreezePositionY) ? 0.f : 1.f,
                                 (k & C::kFreezePositionZ) ? 0.f : 1.f));
  body.setAngularFactor(btVector3((k & C::kFreezeRotationX) ? 0.f : 1.f,
                                  (k & C::kFreezeRotationY) ? 0.f : 1.f,
                                  (k & C::kFreezeRotationZ) ? 0.f : 1.f));
  if (!b.kinematic && !b.rebuild) {
    btVector3 inertia(0, 0, 0);
    body.getCollisionShape()->calculateLocalInertia(rb.mass(), inertia);
    body.setMassProps(rb.mass(), inertia);
    body.updateInertiaTensor();
  }
}

void PhysicsWorld::RemoveJointConstraint(JointRec& j) {
  if (j.constraint && j.inWorld)
    solids_->removeConstraint(j.constraint.get());
  j.inWorld = false;
  j.constraint.reset();
  j.bodyA = j.bodyB = -1;
}

void PhysicsWorld::RemoveJointsOf(int bodySlot) {
  for (std::size_t i = 0; i < joints_.size(); ++i) {
    JointRec& j = joints_[i];
    if (j.constraint && (j.bodyA == bodySlot || j.bodyB == bodySlot)) {
      RemoveJointConstraint(j);
      if (j.joint != nullptr)
        pendingJoints_.push_back(static_cast<int>(i));
    }
  }
}

void PhysicsWorld::BuildJoint(int slot) {
  JointRec& j = joints_[slot];
  if (j.joint == nullptr || j.constraint)
    return;
  Joint& joint = *j.joint;
  Rigidbody* own = joint.GetComponent<Rigidbody>();
  BodyRec* a = own != nullptr ? Find(*own) : nullptr;
  Rigidbody* other = joint.connectedBody();
  BodyRec* b = other != nullptr ? Find(*other) : nullptr;
  if (a == nullptr || !a->inWorld || (other != nullptr && (b == nullptr || !b->inWorld)))
    return;  // waits until both bodies are in the world

  j.constraint = JointBuilder::Build(joint, *a->body, b != nullptr ? b->body.get() : nullptr);
  if (!j.constraint)
    return;
  j.bodyA = own->physicsSlot_;
  j.bodyB = b != nullptr ? other->physicsSlot_ : -1;
  solids_->addConstraint(j.constraint.get(), true);
  j.inWorld = true;
}

void PhysicsWorld::Flush() {
  const int triggersBefore = triggersAdded_;
  // Colliders that left a body since the last flush; before any is built again (a slot taken
  // again may join the same body).
  for (int slot : staleColliderLists_) {
    BodyRec& b = bodies_[slot];
    b.collidersStale = false;
    std::erase_if(b.colliders, [this, slot](int c) { return colliders_[c].body != slot; });
  }
  staleColliderLists_.clear();
  // Colliders first (they mark their bodies), then bodies, then joints.
  while (!dirtyColliders_.empty() || !dirtyBodies_.empty()) {
    std::vector<int> colliders;
    colliders.swap(dirtyColliders_);
    std::sort(colliders.begin(), colliders.end());
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
    for (int c : colliders) {
      if (colliders_[c].collider != nullptr)
        BuildCollider(c);
    }
    std::vector<int> bodies;
    bodies.swap(dirtyBodies_);
    std::sort(bodies.begin(), bodies.end());
    bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
    for (int b : bodies) {
      if (bodies_[b].rb != nullptr && (bodies_[b].rebuild || !bodies_[b].body))
        RebuildBody(b);
    }
  }
  retiredShapes_.clear();
  retiredMeshes_.clear();
  // The trigger world is never stepped, so nothing else rebalances its tree. A full rebuild
  // costs as much as the tree is large (about 10 ms for a carrier group's 4,000 trigger
  // copies): only in a flush that added new triggers, when a scene's worth of the tree is new
  // (a scene built). Removals never call for it: a destroyed ship's copies leaving the tree
  // would otherwise make the copies added long ago look like a large share. Simulate's
  // incremental passes keep the tree in shape between rebuilds.
  if (triggersAdded_ > triggersBefore && triggersAdded_ >= kTriggerRebuildAdds &&
      triggersAdded_ * 4 > triggerBroadphase_->m_sets[0].m_leaves) {
    // Top-down splits down to groups of kTriggerTreeGroup leaves, which are paired bottom-up:
    // Bullet's default of 128 spends most of the rebuild on that cubic pairing.
    triggerBroadphase_->m_sets[0].optimizeTopDown(kTriggerTreeGroup);
    triggersAdded_ = 0;
  }
  if (!pendingJoints_.empty()) {
    std::vector<int> joints;
    joints.swap(pendingJoints_);
    std::sort(joints.begin(), joints.end());
    joints.erase(std::unique(joints.begin(), joints.end()), joints.end());
    for (int j : joints)
      BuildJoint(j);
  }
}

// --- the step ---

void PhysicsWorld::SetGravity(Vector3 gravity) {
  gravity_ = gravity;
  solids_->setGravity(ToBt(gravity));
  for (BodyRec& b : bodies_) {
    if (b.body && b.rb != nullptr) {
      ApplyBodySettings(b);
      b.body->activate();
    }
  }
}

void PhysicsWorld::SetMove(const Rigidbody& rb, const Vector3* position,
                           const Quaternion* rotation) {
  BodyRec* b = Find(rb);
  if (b == nullptr)
    return;
  if (position != nullptr) {
    b->movePosition = true;
    b->targetPosition = *position;
  }
  if (rotation != nullptr) {
    b->moveRotation = true;
    b->targetRotation = *rotation;
  }
  moves_.push_back(rb.physicsSlot_);
}

void PhysicsWorld::Wake(const Rigidbody& rb) {
  BodyRec* b = Find(rb);
  if (b == nullptr || !b->body)
    return;
  b->body->activate(true);
  if (b->kinematic)
    ListAwakeKinematic(rb.physicsSlot_);
}

bool PhysicsWorld::Riding(const ColliderRec& c) const {
  if (!c.built || c.trigger || c.body < 0)
    return false;
  const Transform* bodyTransform = bodies_[c.body].transform;
  return c.transform == bodyTransform || c.transform->parent() == bodyTransform;
}

void PhysicsWorld::Watch(Transform& transform, int collider, int body) {
  int tag = transform.watchTag();
  if (tag < 0 || tag >= static_cast<int>(watches_.size()) ||
      watches_[tag].transform != &transform) {
    if (!freeWatches_.empty()) {
      tag = freeWatches_.back();
      freeWatches_.pop_back();
    } else {
      tag = static_cast<int>(watches_.size());
      watches_.emplace_back();
    }
    watches_[tag] = WatchRec{};
    watches_[tag].transform = &transform;
  }
  WatchRec& w = watches_[tag];
  if (collider >= 0) {
    colliders_[collider].nextOnTransform = w.firstCollider;
    w.firstCollider = collider;
  }
  if (body >= 0)
    w.body = body;
  transform.SetWatch(Transform::Watch::kNone, tag);  // the tag; UpdateWatch sets the kind
  UpdateWatch(transform);
}

void PhysicsWorld::Unwatch(Transform& transform, int collider, int body) {
  const int tag = transform.watchTag();
  if (tag < 0 || tag >= static_cast<int>(watches_.size()) || watches_[tag].transform != &transform)
    return;
  WatchRec& w = watches_[tag];
  if (collider >= 0) {
    // The colliders of one transform: a few.
    for (int* link = &w.firstCollider; *link >= 0; link = &colliders_[*link].nextOnTransform) {
      if (*link == collider) {
        *link = colliders_[collider].nextOnTransform;
        break;
      }
    }
  }
  if (body >= 0 && w.body == body)
    w.body = -1;
  if (w.body < 0 && w.firstCollider < 0) {
    transform.SetWatch(Transform::Watch::kNone, -1);
    w.transform = nullptr;
    freeWatches_.push_back(tag);
    return;
  }
  UpdateWatch(transform);
}

void PhysicsWorld::UpdateWatch(Transform& transform) {
  const int tag = transform.watchTag();
  if (tag < 0 || tag >= static_cast<int>(watches_.size()) || watches_[tag].transform != &transform)
    return;
  const WatchRec& w = watches_[tag];
  // A body, or any collider that does not ride a body, needs every change of the world pose.
  Transform::Watch watch = w.body >= 0 ? Transform::Watch::kWorld : Transform::Watch::kNone;
  for (int c = w.firstCollider; c >= 0 && watch != Transform::Watch::kWorld;
       c = colliders_[c].nextOnTransform)
    watch = colliders_[c].riding ? Transform::Watch::kLocal : Transform::Watch::kWorld;
  transform.SetWatch(watch, tag);
}

void PhysicsWorld::ListBodyForSync(int slot) {
  BodyRec& b = bodies_[slot];
  if (b.syncStamp == syncStamp_)
    return;
  b.syncStamp = syncStamp_;
  syncBodies_.push_back(slot);
}

void PhysicsWorld::ListColliderForSync(int slot) {
  ColliderRec& c = colliders_[slot];
  if (c.syncStamp == syncStamp_)
    return;
  c.syncStamp = syncStamp_;
  syncColliders_.push_back(slot);
}

void PhysicsWorld::ListAwakeKinematic(int slot) {
  BodyRec& b = bodies_[slot];
  if (b.awakeListed)
    return;
  b.awakeListed = true;
  awakeKinematic_.push_back(slot);
}

void PhysicsWorld::RefreshColliderPose(int slot) {
  ColliderRec& c = colliders_[slot];
  const Transform& t = *c.transform;
  if (t.version() == c.syncedVersion)
    return;
  c.syncedVersion = t.version();
  if (const bool riding = Riding(c); riding != c.riding) {
    c.riding = riding;  // re-parented
    UpdateWatch(*c.transform);
  }
  if (c.body >= 0 && !c.trigger) {
    BodyRec& b = bodies_[c.body];
    // A direct child of the body's transform whose own pose did not change rides the body
    // unchanged, and keeps its scale while the body keeps its own: a sinking section moves
    // thousands of them every step, and not even their world matrices are needed.
    if (t.parent() == b.transform && t.localVersion() == c.syncedLocalVersion && b.inWorld &&
        !b.scaleChanged)
      return;
    if (t.lossyScale() != c.scale) {
      dirtyColliders_.push_back(slot);
      return;
    }
    c.syncedLocalVersion = t.localVersion();
    const btTransform local = BodyPoseOf(*b.transform).inverse() * ColliderPose(c);
    if (NearlySame(local, c.local))
      return;
    c.local = local;
    if (b.compound && c.childIndex >= 0) {
      b.compound->updateChildTransform(c.childIndex, local, false);
      if (!b.boundsStale) {
        b.boundsStale = true;
        staleBounds_.push_back(c.body);
      }
    } else {
      // The body's own shape moved off its origin: it needs a compound now.
      b.rebuild = true;
      dirtyBodies_.push_back(c.body);
    }
    MarkMoved(slot);
    return;
  }
  const Matrix4x4& m = t.localToWorldMatrix();
  if (m == c.synced)
    return;
  c.synced = m;
  if (t.lossyScale() != c.scale) {
    dirtyColliders_.push_back(slot);
    return;
  }
  c.object->setWorldTransform(ColliderPose(c));
  if (c.world != nullptr)
    c.world->updateSingleAabb(c.object.get());
  MarkMoved(slot);
}

void PhysicsWorld::SyncTransforms() {
  Flush();
  // Only what changed is visited: the records on watched transforms that changed, bodies
  // given a move, and kinematic bodies still awake (they fall asleep after keeping still).
  // Slot order, as a pass over every record would visit them.
  ++syncStamp_;
  syncBodies_.clear();
  syncColliders_.clear();
  Transform::TakeChanged(changed_);
  for (Transform* t : changed_) {
    const int tag = t->watchTag();
    if (tag < 0 || tag >= static_cast<int>(watches_.size()) || watches_[tag].transform != t)
      continue;
    const WatchRec& w = watches_[tag];
    if (w.body >= 0)
      ListBodyForSync(w.body);
    for (int c = w.firstCollider; c >= 0; c = colliders_[c].nextOnTransform)
      ListColliderForSync(c);
  }
  for (int slot : moves_)
    ListBodyForSync(slot);
  for (int slot : awakeKinematic_)
    ListBodyForSync(slot);
  std::sort(syncBodies_.begin(), syncBodies_.end());
  for (int slot : syncBodies_)
    SyncBody(slot);
  // Awake kinematic bodies that fell asleep (or left) leave the list.
  std::erase_if(awakeKinematic_, [this](int slot) {
    BodyRec& b = bodies_[slot];
    const bool awake = b.rb != nullptr && b.inWorld && b.kinematic && b.body->isActive();
    b.awakeListed = awake;
    return !awake;
  });
  // A body whose scale changed: its colliders' scales must be checked, riding ones too.
  for (int slot : syncBodies_) {
    const BodyRec& b = bodies_[slot];
    if (b.rb != nullptr && b.scaleChanged)
      for (int c : b.colliders)
        ListColliderForSync(c);
  }
  std::sort(syncColliders_.begin(), syncColliders_.end());
  for (int slot : syncColliders_) {
    if (colliders_[slot].collider != nullptr && colliders_[slot].built)
      RefreshColliderPose(slot);
  }
  for (int slot : syncBodies_)
    bodies_[slot].scaleChanged = false;
  for (int slot : staleBounds_) {
    BodyRec& b = bodies_[slot];
    b.boundsStale = false;
    if (b.rb == nullptr || !b.compound)
      continue;
    b.compound->recalculateLocalAabb();
    if (b.inWorld)
      solids_->updateSingleAabb(b.body.get());
  }
  staleBounds_.clear();
  Flush();
}

void PhysicsWorld::SyncBody(int slot) {
  BodyRec& b = bodies_[slot];
  if (b.rb == nullptr || !b.inWorld)
    return;
  const Transform& t = *b.transform;
  bool moved = false;
  btTransform pose;
  b.scaleChanged = false;
  // An unchanged version means an unchanged pose.
  if (t.version() != b.syncedVersion) {
    const Matrix4x4& m = t.localToWorldMatrix();
    b.syncedVersion = t.version();
    b.scaleChanged = t.lossyScale() != b.syncedScale;
    b.syncedScale = t.lossyScale();
    if (m != b.synced) {
      b.synced = m;
      pose = BodyPoseOf(t);
      moved = true;
    }
  }
  if (!moved)
    pose = b.body->getWorldTransform();
  if (b.movePosition || b.moveRotation) {
    if (b.movePosition)
      pose.setOrigin(ToBt(b.targetPosition));
    if (b.moveRotation)
      pose.setRotation(ToBt(b.targetRotation.normalized()));
    moved = true;
    if (!b.kinematic)
      b.movePosition = b.moveRotation = false;  // a dynamic body just teleports
  }
  if (!moved) {
    if (b.kinematic && b.body->isActive() && ++b.stillSteps >= kKinematicSleepSteps) {
      b.body->setLinearVelocity(btVector3(0, 0, 0));
      b.body->setAngularVelocity(btVector3(0, 0, 0));
      b.body->forceActivationState(ISLAND_SLEEPING);
    }
    return;
  }
  b.stillSteps = 0;
  b.body->setWorldTransform(pose);
  if (!b.kinematic) {
    b.body->setInterpolationWorldTransform(pose);
    b.currentPosition = b.previousPosition = FromBt(pose.getOrigin());
    b.currentRotation = b.previousRotation = FromBt(pose.getRotation());
  }
  b.body->activate(true);
  if (b.kinematic)
    ListAwakeKinematic(slot);
  solids_->updateSingleAabb(b.body.get());
  for (int c : b.colliders)
    MarkMoved(c);
}

void PhysicsWorld::WriteBack() {
  // A kinematic move reaches its target by the end of the step.
  std::sort(moves_.begin(), moves_.end());
  moves_.erase(std::unique(moves_.begin(), moves_.end()), moves_.end());
  for (int slot : moves_) {
    BodyRec& b = bodies_[slot];
    if (b.rb == nullptr || !b.inWorld || !b.kinematic || !(b.movePosition || b.moveRotation))
      continue;
    Transform& t = *b.transform;
    const btTransform& pose = b.body->getWorldTransform();
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    b.synced = t.localToWorldMatrix();
    b.movePosition = b.moveRotation = false;
  }
  moves_.clear();
  // Dynamic bodies are Bullet's non-static ones; only the awake ones moved.
  awakeDynamic_.clear();
  btAlignedObjectArray<btRigidBody*>& dynamic = NonStaticBodies();
  for (int i = 0; i < dynamic.size(); ++i) {
    btRigidBody* body = dynamic[i];
    const int slot = UserIndex::BodySlot(body->getUserIndex());
    BodyRec& b = bodies_[slot];
    if (b.rb == nullptr || !b.inWorld || b.kinematic)
      continue;
    b.previousPosition = b.currentPosition;
    b.previousRotation = b.currentRotation;
    if (b.body->isActive())
      awakeDynamic_.push_back(slot);
  }
  std::sort(awakeDynamic_.begin(), awakeDynamic_.end());
  for (int slot : awakeDynamic_) {
    BodyRec& b = bodies_[slot];
    Transform& t = *b.transform;
    const btTransform& pose = b.body->getWorldTransform();
    b.currentPosition = FromBt(pose.getOrigin());
    b.currentRotation = FromBt(pose.getRotation());
    t.SetPositionAndRotation(b.currentPosition, b.currentRotation);
    b.synced = t.localToWorldMatrix();
    for (int c : b.colliders) {
      if (colliders_[c].trigger)
        RefreshColliderPose(c);
      else
        MarkMoved(c);
    }
  }
}

void PhysicsWorld::Simulate(float dt) {
  SyncTransforms();
  btAlignedObjectArray<btRigidBody*>& dynamic = NonStaticBodies();
  for (int i = 0; i < dynamic.size(); ++i) {
    btRigidBody* body = dynamic[i];
    BodyRec& b = bodies_[UserIndex::BodySlot(body->getUserIndex())];
    if (b.rb == nullptr || !b.inWorld || b.kinematic || !b.body->isActive())
      continue;
    const float drag = b.rb->drag(), angularDrag = b.rb->angularDrag();
    if (drag > 0.f)
      b.body->setLinearVelocity(b.body->getLinearVelocity() / (1.f + drag * dt));
    if (angularDrag > 0.f)
      b.body->setAngularVelocity(b.body->getAngularVelocity() / (1.f + angularDrag * dt));
  }
  solids_->stepSimulation(dt, 0);
  if (triggerBroadphase_->m_sets[0].m_root != nullptr)
    triggerBroadphase_->m_sets[0].optimizeIncremental(kTriggerTreePasses);
  WriteBack();
  Flush();
  tracker_->Detect(moved_);
  moved_.clear();
  ++moveStamp_;
}

void PhysicsWorld::DispatchEvents() {
  tracker_->Dispatch();
}

void PhysicsWorld::Interpolate() {
  const float step = Time::fixedDeltaTime();
  const float alpha =
      step > 0.f
          ? std::clamp(static_cast<float>((Time::time() - Time::fixedTime()) / step), 0.f, 1.f)
          : 1.f;
  btAlignedObjectArray<btRigidBody*>& dynamic = NonStaticBodies();
  for (int i = 0; i < dynamic.size(); ++i) {
    btRigidBody* body = dynamic[i];
    BodyRec& b = bodies_[UserIndex::BodySlot(body->getUserIndex())];
    if (b.rb == nullptr || !b.inWorld || b.kinematic ||
        b.rb->interpolation() != RigidbodyInterpolation::kInterpolate)
      continue;
    if (b.previousPosition == b.currentPosition && b.previousRotation == b.currentRotation)
      continue;
    Transform& t = *b.transform;
    t.SetPositionAndRotation(Vec3::LerpUnclamped(b.previousPosition, b.currentPosition, alpha),
                             Quaternion::Slerp(b.previousRotation, b.currentRotation, alpha));
    // Not a move by the game: the next sync leaves the body where the step put it.
    b.synced = t.localToWorldMatrix();
  }
}

// --- queries ---

btCollisionObject& PhysicsWorld::Placed(int slot) {
  ColliderRec& c = colliders_[slot];
  if (c.body >= 0 && !c.trigger && bodies_[c.body].body)
    c.object->setWorldTransform(bodies_[c.body].body->getWorldTransform() * c.local);
  return *c.object;
}

namespace {
struct TouchCallback : btCollisionWorld::ContactResultCallback {
  bool hit = false;
  btScalar best = BT_LARGE_FLOAT;
  btVector3 point{0, 0, 0}, normal{0, 1, 0};
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() <= PhysicsWorld::kTouchDistance && cp.getDistance() < best) {
      hit = true;
      best = cp.getDistance();
      point = cp.getPositionWorldOnB();
      normal = cp.m_normalWorldOnB;
    }
    return 0;
  }
};
}  // namespace

namespace {
// Whether two boxes meet or lie within `slack` of each other: the separating-axis test over
// the 15 axes of two boxes, a fraction of a GJK query. Fragments are boxes, and a falling one
// is tested against every neighbour it passes.
bool BoxesMeet(const btBoxShape& a, const btTransform& ta, const btBoxShape& b,
               const btTransform& tb, btScalar slack) {
  const btVector3 ea = a.getHalfExtentsWithMargin(), eb = b.getHalfExtentsWithMargin();
  const btMatrix3x3& A = ta.getBasis();
  const btMatrix3x3& B = tb.getBasis();
  // b's axes and centre in a's frame.
  const btMatrix3x3 R = A.transposeTimes(B);
  const btVector3 t = (tb.getOrigin() - ta.getOrigin()) * A;
  btMatrix3x3 absR;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      absR[i][j] = btFabs(R[i][j]) + btScalar(1e-6);  // parallel edges give a zero cross axis
  for (int i = 0; i < 3; ++i) {
    const btScalar rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (btFabs(t[i]) > ea[i] + rb + slack)
      return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const btScalar d = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (btFabs(d) > ra + eb[j] + slack)
      return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const btScalar rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const btScalar d = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (btFabs(d) > ra + rb + slack)
        return false;
    }
  }
  return true;
}
}  // namespace

bool PhysicsWorld::Touching(btCollisionObject& a, btCollisionObject& b, btVector3* point,
                            btVector3* normal) {
  const btCollisionShape* sa = a.getCollisionShape();
  const btCollisionShape* sb = b.getCollisionShape();
  if (point == nullptr && sa->getShapeType() == BOX_SHAPE_PROXYTYPE &&
      sb->getShapeType() == BOX_SHAPE_PROXYTYPE)
    return BoxesMeet(*static_cast<const btBoxShape*>(sa), a.getWorldTransform(),
                     *static_cast<const btBoxShape*>(sb), b.getWorldTransform(), kTouchDistance);
  if (point == nullptr && sa->isConvex() && sb->isConvex()) {
    // A yes/no answer for two convex shapes: GJK on the cores, without the costly
    // penetration depth (EPA) that a contact point would need.
    const auto* ca = static_cast<const btConvexShape*>(sa);
    const auto* cb = static_cast<const btConvexShape*>(sb);
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
    if (!btGjkEpaSolver2::Distance(ca, a.getWorldTransform(), cb, b.getWorldTransform(), guess,
                                   result))
      return result.status == btGjkEpaSolver2::sResults::Penetrating;
    return result.distance - ca->getMargin() - cb->getMargin() <= kTouchDistance;
  }
  TouchCallback cb;
  solids_->contactPairTest(&a, &b, cb);
  if (cb.hit) {
    if (point != nullptr)
      *point = cb.point;
    if (normal != nullptr)
      *normal = cb.normal;
  }
  return cb.hit;
}

Bounds PhysicsWorld::BoundsOf(const Collider& collider) {
  ColliderRec* c = Find(collider);
  if (c == nullptr)
    return Bounds{collider.transform()->position(), Vector3(0.f)};
  if (!c->built)
    Flush();
  if (!c->built)
    return Bounds{collider.transform()->position(), Vector3(0.f)};
  const int slot = collider.physicsSlot_;
  btVector3 min, max;
  c->shape->getAabb(Placed(slot).getWorldTransform(), min, max);
  return Bounds::FromMinMax(FromBt(min), FromBt(max));
}

}  // namespace salvo::detail
