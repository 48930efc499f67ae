#pragma once
// Internal to engine/physics (includes Bullet): the worlds behind the components.
//
// Solid colliders live in a dynamics world: the colliders of a Rigidbody form one compound
// btRigidBody, colliders without a body are static collision objects. Trigger colliders
// live in a collision world of their own, which is never stepped: it only answers the
// contact tracker's box queries and ray casts that include triggers, so triggers neither
// pair with each other nor slow the solid world. Bullet reports the contacts of dynamic
// bodies (its manifolds); the ContactTracker finds every other pair (triggers, kinematic
// and static) by testing only what moved.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/detail/SolidsWorld.h"
#include "engine/render/Bounds.h"

namespace salvo {
class Collider;
class Transform;
class Rigidbody;
class Joint;
class PhysicsListener;
struct ColliderShape;
}  // namespace salvo

namespace salvo::detail {

class ContactTracker;

struct ColliderRec {
  Collider* collider = nullptr;    // null: a free slot
  Transform* transform = nullptr;  // the collider's, cached for the per-step sync
  bool built = false;
  bool trigger = false;
  int body = -1;        // slot of the body it belongs to
  int childIndex = -1;  // in the body's compound (solid colliders of a body)
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;
  // Static and trigger colliders: the object in their world. Solid colliders of a body:
  // a probe outside any world, placed on demand for pair tests.
  std::unique_ptr<btCollisionObject> object;
  btCollisionWorld* world = nullptr;               // where `object` is, if anywhere
  Matrix4x4 synced{0.f};                           // matrix at the last sync (no body)
  std::uint32_t syncedVersion = ~0u;               // the transform's version then
  std::uint32_t syncedLocalVersion = ~0u;          // its local version when `local` was last found
  Vector3 scale{0.f};                              // lossy scale the shape was built with
  Vector3 center{0.f};                             // the shape's centre in the object's space
  btTransform local = btTransform::getIdentity();  // pose in the body's frame
  std::uint64_t movedStamp = 0;
  bool inTriggerTree = false;  // counted as a new leaf of the trigger tree
  // A solid collider on its body's transform or right under it: its transform is watched for
  // its own changes only (it rides the body otherwise).
  bool riding = false;
  std::uint64_t syncStamp = 0;  // the sync that listed it last
  int nextOnTransform = -1;     // the next collider of its transform's watch
};

struct BodyRec {
  Rigidbody* rb = nullptr;  // null: a free slot
  Transform* transform = nullptr;
  std::unique_ptr<btRigidBody> body;
  // Several solid colliders, or one off the body's origin, make a compound; a single
  // collider at the origin is the body's shape itself (`single`).
  std::unique_ptr<btCompoundShape> compound;
  int single = -1;
  std::vector<int> colliders;  // attached colliders, solid and trigger
  bool inWorld = false;
  bool kinematic = false;
  bool rebuild = true;       // compound, mass or kinematic state must be rebuilt
  bool boundsStale = false;  // a compound child moved: its box is recomputed once per sync
  Matrix4x4 synced{0.f};
  std::uint32_t syncedVersion = ~0u;
  Vector3 syncedScale{0.f};   // lossy scale at the last sync
  bool scaleChanged = false;  // by this sync: its colliders' scales must be checked
  int stillSteps = 0;         // kinematic: steps without a move, to put it to sleep
  bool movePosition = false, moveRotation = false;
  Vector3 targetPosition{0.f};
  Quaternion targetRotation;
  // Poses of the last two steps, for interpolation.
  Vector3 previousPosition{0.f}, currentPosition{0.f};
  Quaternion previousRotation, currentRotation;
  std::uint64_t syncStamp = 0;  // the sync that listed it last
  bool awakeListed = false;     // in awakeKinematic_
  bool collidersStale = false;  // `colliders` holds some that left (see staleColliderLists_)
};

// What lives on a watched transform: the records the per-step sync visits when it changes.
struct WatchRec {
  Transform* transform = nullptr;  // null: a free slot
  int body = -1;
  int firstCollider = -1;  // its colliders, linked through ColliderRec::nextOnTransform
};

struct JointRec {
  Joint* joint = nullptr;  // null: a free slot
  std::unique_ptr<btTypedConstraint> constraint;
  int bodyA = -1, bodyB = -1;
  bool inWorld = false;
};

class PhysicsWorld {
 public:
  // Contacts closer than this count as touching (metres).
  static constexpr float kTouchDistance = 1e-3f;
  static constexpr int kSolverIterations = 6;

  // The current world (created on first use).
  static PhysicsWorld& Get();
  // The current world, or null before the first use (destructors use this).
  static PhysicsWorld* Existing();
  // Replaces the world by a fresh, empty one.
  static void Recreate();

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- registration by the components ---
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderChanged(Collider& collider);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void BodyChanged(Rigidbody& rb);  // mass, kinematic state: rebuilt before the next use
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  void JointChanged(Joint& joint);

  // Record of a component, or null when it is not in this world.
  ColliderRec* Find(const Collider& collider);
  BodyRec* Find(const Rigidbody& rb);
  // The Bullet body of a registered Rigidbody, brought up to date (null when absent).
  btRigidBody* BulletBody(const Rigidbody& rb);
  void ApplyBodySettings(BodyRec& b);  // gravity, factors, damping from the component
  void SetMove(const Rigidbody& rb, const Vector3* position, const Quaternion* rotation);
  // Wakes a body (a kinematic one falls asleep again when it keeps still).
  void Wake(const Rigidbody& rb);
  Bounds BoundsOf(const Collider& collider);

  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 gravity);

  // --- the step ---
  // Builds what was added or changed.
  void Flush();
  // Brings colliders and bodies to their transforms.
  void SyncTransforms();
  // Sync, drag, one Bullet step, write-back, contact detection.
  void Simulate(float dt);
  // Delivers the contact events of the last step.
  void DispatchEvents();
  // Shows interpolated poses (after the frame's updates).
  void Interpolate();

  // --- for queries and the contact tracker ---
  btDiscreteDynamicsWorld& solids() { return *solids_; }
  btCollisionWorld& triggers() { return *triggers_; }
  std::vector<ColliderRec>& colliders() { return colliders_; }
  std::vector<BodyRec>& bodies() { return bodies_; }
  // Slot of the collider behind a Bullet object (child index for compound bodies), or -1.
  int SlotOf(const btCollisionObject* object, int childIndex) const;
  // The collider's object placed at its current pose (probes are placed here).
  btCollisionObject& Placed(int slot);
  // Whether two shapes touch; the contact point and normal (pointing from b to a).
  bool Touching(btCollisionObject& a, btCollisionObject& b, btVector3* point = nullptr,
                btVector3* normal = nullptr);
  bool IsDynamic(int slot) const;
  void MarkMoved(int slot);

 private:
  void BuildCollider(int slot);
  // `leaving`: the collider leaves the world or its body goes, in numbers: it is taken out of
  // the body's list at the next flush, with all the others, rather than now.
  void UnbuildCollider(int slot, bool leaving = false);
  void RebuildBody(int slot);
  // RebuildBody's steps, in order. Out of the world, without its joints.
  void TakeBodyOut(int slot);
  // The built solid colliders, their poses in the body's frame `pose` found again.
  std::vector<int> PlaceSolids(BodyRec& b, const btTransform& pose);
  // The body's shape: the single collider's, a new `compound` of them all, or the placeholder.
  btCollisionShape* ShapeOfBody(BodyRec& b, const std::vector<int>& solids,
                                std::unique_ptr<btCompoundShape>& compound);
  // Creates the Bullet body on the first build, else gives it the new shape; mass and
  // kinematic state from the component.
  void MakeOrReshapeBody(int slot, btCollisionShape& shape, const btTransform& pose);
  void SetMotionFlags(BodyRec& b);  // kinematic or dynamic
  // Into the solid world with its group and mask; kinematic bodies still and asleep.
  void PutBodyIn(BodyRec& b, bool hasSolids);
  void BuildJoint(int slot);
  void RemoveJointConstraint(JointRec& j);
  // Takes the constraints of a body out; their joints wait to be built again.
  void RemoveJointsOf(int bodySlot);
  void RefreshColliderPose(int slot);
  // The sync of one body listed as changed, moving or awake (kinematic).
  void SyncBody(int slot);
  void ListBodyForSync(int slot);
  void ListColliderForSync(int slot);
  void ListAwakeKinematic(int slot);
  // Watching transforms: a record is added to or taken from its transform's watch, and the
  // transform watched for world or local changes as its records need.
  void Watch(Transform& transform, int collider, int body);
  void Unwatch(Transform& transform, int collider, int body);
  void UpdateWatch(Transform& transform);
  bool Riding(const ColliderRec& c) const;
  static btTransform ColliderPose(const ColliderRec& rec);
  void WriteBack();
  // Bullet's non-static bodies: the dynamic ones in the world.
  btAlignedObjectArray<btRigidBody*>& NonStaticBodies() {
    return solids_->getNonStaticRigidBodies();
  }
  int FindBodyFor(const Collider& collider) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> solidBroadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<SolidsWorld> solids_;
  std::unique_ptr<btNullPairCache> triggerPairs_;
  std::unique_ptr<btDbvtBroadphase> triggerBroadphase_;
  std::unique_ptr<btCollisionWorld> triggers_;
  std::unique_ptr<btSphereShape> placeholderShape_;  // bodies without solid colliders
  std::unique_ptr<ContactTracker> tracker_;

  std::vector<ColliderRec> colliders_;
  std::vector<BodyRec> bodies_;
  std::vector<JointRec> joints_;
  std::vector<int> freeColliders_, freeBodies_, freeJoints_;
  std::vector<int> dirtyColliders_, dirtyBodies_, pendingJoints_;
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
  std::vector<std::unique_ptr<btTriangleMesh>> retiredMeshes_;
  Vector3 gravity_{0.f, -9.81f, 0.f};
  std::uint32_t id_;
  std::uint64_t moveStamp_ = 1;
  int triggersAdded_ = 0;  // new trigger colliders since the trigger tree was last rebuilt
  std::vector<int> moved_;
  std::vector<int> staleBounds_;  // bodies whose compound box must be recomputed
  std::vector<WatchRec> watches_;
  std::vector<int> freeWatches_;
  std::vector<Transform*> changed_;  // the sync's watched transforms that changed
  std::uint64_t syncStamp_ = 0;
  std::vector<int> syncBodies_, syncColliders_;  // what the sync visits, by slot
  std::vector<int> awakeKinematic_;              // kinematic bodies awake: they fall asleep
  std::vector<int> moves_;                       // bodies given a MovePosition / MoveRotation
  std::vector<int> awakeDynamic_;                // WriteBack's
  std::vector<int> staleColliderLists_;          // bodies whose `colliders` hold some that left

  friend class ContactTracker;
};

}  // namespace salvo::detail
