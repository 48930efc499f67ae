/*
 * Puts the physics world behind static calls: run setup, gravity, transform syncing, ray casts and
 * overlap tests. Ray casts funnel into one helper and overlap tests into another; both flush the
 * world's pending changes before they look at it. Overlap tests gather candidates by bounding box
 * first, then test the exact shapes. Solids and triggers sit in separate collision worlds, so a
 * query that wants triggers has to search both.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/RayCaster.h"
#include "engine/physics/detail/ShapeFactory.h"
#include "engine/physics/detail/UserIndex.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace salvo {

using detail::PhysicsWorld;
using detail::ToBt;

namespace {

// Layer 3, for example, tests bit 8 of the mask. It dereferences the record's collider, so callers
// must rule out a null one first.
bool InMask(const detail::ColliderRec& rec, unsigned layerMask) {
  return (layerMask & (1u << rec.collider->gameObject()->layer())) != 0;
}

std::vector<RaycastHit> Cast(const Ray& ray, float maxDistance, unsigned layerMask,
                             QueryTriggerInteraction triggers, bool all) {
  PhysicsWorld& world = PhysicsWorld::Get();
  world.Flush();
  // A negative distance clamps to 0 and gives no hits, while an oversized one is cut to the
  // maximum.
  const float length = std::clamp(maxDistance, 0.f, Physics::kMaxRayDistance);
  if (length <= 0.f)
    return {};
  detail::RayCaster caster(world, ToBt(ray.origin), ToBt(ray.origin + ray.direction * length),
                           layerMask, triggers == QueryTriggerInteraction::kCollide, all);
  return caster.Run();
}

// Gathers the objects whose bounding boxes meet the query's box; these are candidates only, not
// confirmed overlaps.
struct ProxyCollector : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*> objects;
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, unsigned layerMask,
                               QueryTriggerInteraction triggers) {
  PhysicsWorld& world = PhysicsWorld::Get();
  world.Flush();
  // The probe is never added to a world; it only carries the shape and pose for the exact test
  // below.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  btVector3 min, max;
  shape.getAabb(pose, min, max);
  ProxyCollector found;
  world.solids().getBroadphase()->aabbTest(min, max, found);
  if (triggers == QueryTriggerInteraction::kCollide)
    world.triggers().getBroadphase()->aabbTest(min, max, found);

  std::vector<int> slots;
  for (const btCollisionObject* object : found.objects) {
    const int index = object->getUserIndex();
    if (detail::UserIndex::IsCollider(index)) {
      slots.push_back(index);
      continue;
    }
    // A body's object stands for its whole compound, so it is expanded into its colliders. Trigger
    // children are left out here, which keeps them out of a query that ignores triggers.
    for (int child : world.bodies()[detail::UserIndex::BodySlot(index)].colliders) {
      if (!world.colliders()[child].trigger)
        slots.push_back(child);
    }
  }
  // One collider can be collected more than once, so duplicates are dropped; results therefore
  // come in slot order, not by distance.
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  std::vector<Collider*> result;
  for (int slot : slots) {
    const detail::ColliderRec& rec = world.colliders()[slot];
    // The null test must stay ahead of InMask, which reads the collider's object.
    if (rec.collider == nullptr || !rec.built || !InMask(rec, layerMask))
      continue;
    if (world.Touching(probe, world.Placed(slot)))
      result.push_back(rec.collider);
  }
  return result;
}

}  // namespace

void Physics::Install() {
  PhysicsWorld::Recreate();
  // The hooks fetch the world on each call instead of capturing it, so they follow a later
  // Recreate.
  FrameLoop::AddHook(FrameStage::kPhysicsSimulate,
                     [] { PhysicsWorld::Get().Simulate(Time::fixedDeltaTime()); });
  FrameLoop::AddHook(FrameStage::kPhysicsTriggers, [] { PhysicsWorld::Get().DispatchEvents(); });
  FrameLoop::AddHook(FrameStage::kTweens, [] { PhysicsWorld::Get().Interpolate(); });
}

Vector3 Physics::gravity() {
  return PhysicsWorld::Get().gravity();
}

void Physics::SetGravity(Vector3 gravity) {
  PhysicsWorld::Get().SetGravity(gravity);
}

void Physics::SyncTransforms() {
  PhysicsWorld::Get().SyncTransforms();
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask,
                      QueryTriggerInteraction triggers) {
  // On a miss the caller's hit is left untouched.
  const std::vector<RaycastHit> hits = Cast(ray, maxDistance, layerMask, triggers, false);
  if (hits.empty())
    return false;
  hit = hits.front();
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, unsigned layerMask,
                                            QueryTriggerInteraction triggers) {
  return Cast(ray, maxDistance, layerMask, triggers, true);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, unsigned layerMask,
                                              QueryTriggerInteraction triggers) {
  // A zero or negative radius becomes a tiny sphere, which acts as a point query.
  btSphereShape sphere(std::max(radius, 1e-4f));
  return Overlap(sphere, ToBt(center, Quaternion::identity()), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation, unsigned layerMask,
                                           QueryTriggerInteraction triggers) {
  // The sign of an extent is ignored: (-1, 2, 3) gives the same box as (1, 2, 3).
  const auto box = detail::ShapeFactory::Box(glm::abs(halfExtents));
  return Overlap(*box, ToBt(center, orientation.normalized()), layerMask, triggers);
}

}  // namespace salvo
