#include "engine/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace salvo {

using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

namespace {

bool InMask(const detail::ColliderRec& rec, unsigned layerMask) {
  return (layerMask & (1u << rec.collider->gameObject()->layer())) != 0;
}

// Collects hits on colliders of the mask: the nearest one, or the nearest per collider.
struct RayCollector : btCollisionWorld::RayResultCallback {
  PhysicsWorld& world;
  unsigned mask;
  bool all;
  btVector3 from, to;
  std::unordered_map<int, RaycastHit> hits;  // by collider slot

  RayCollector(PhysicsWorld& w, unsigned m, bool a, btVector3 f, btVector3 t)
      : world(w), mask(m), all(a), from(f), to(t) {
    // Exact hit points on curved shapes (the default cast is off by millimetres).
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayResultCallback::needsCollision(proxy))
      return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const int slot = object->getUserIndex();
    // Bodies are filtered per collider in addSingleResult.
    return slot < 0 || InMask(world.colliders()[slot], mask);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
    const int slot = world.SlotOf(r.m_collisionObject, child);
    if (slot < 0 || !InMask(world.colliders()[slot], mask))
      return m_closestHitFraction;
    auto it = hits.find(slot);
    if (it != hits.end() && it->second.distance <= r.m_hitFraction)
      return all ? m_closestHitFraction : r.m_hitFraction;
    if (!all) {
      hits.clear();
      m_closestHitFraction = r.m_hitFraction;
    }
    const btVector3 normal =
        normalInWorldSpace
            ? r.m_hitNormalLocal
            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit hit;
    hit.point = FromBt(from.lerp(to, r.m_hitFraction));
    hit.normal = Vec3::Normalized(FromBt(normal));
    hit.distance = r.m_hitFraction;  // a fraction until the caller scales it
    hit.collider = world.colliders()[slot].collider;
    hits[slot] = hit;
    m_collisionObject = r.m_collisionObject;
    return all ? m_closestHitFraction : r.m_hitFraction;
  }
};

std::vector<RaycastHit> Cast(const Ray& ray, float maxDistance, unsigned layerMask,
                             QueryTriggerInteraction triggers, bool all) {
  PhysicsWorld& world = PhysicsWorld::Get();
  world.Flush();
  const float length = std::clamp(maxDistance, 0.f, Physics::kMaxRayDistance);
  std::vector<RaycastHit> result;
  if (length <= 0.f)
    return result;
  const btVector3 from = ToBt(ray.origin);
  const btVector3 to = ToBt(ray.origin + ray.direction * length);
  RayCollector collector(world, layerMask, all, from, to);
  world.solids().rayTest(from, to, collector);
  if (triggers == QueryTriggerInteraction::kCollide)
    world.triggers().rayTest(from, to, collector);
  for (auto& [slot, hit] : collector.hits) {
    hit.distance *= length;
    hit.transform = hit.collider->transform();
    hit.rigidbody = hit.collider->attachedRigidbody();
    result.push_back(hit);
  }
  std::sort(result.begin(), result.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  if (!all && result.size() > 1)
    result.resize(1);
  return result;
}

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
    const int slot = object->getUserIndex();
    if (slot >= 0) {
      slots.push_back(slot);
      continue;
    }
    for (int child : world.bodies()[-2 - slot].colliders) {
      if (!world.colliders()[child].trigger)
        slots.push_back(child);
    }
  }
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  std::vector<Collider*> result;
  for (int slot : slots) {
    const detail::ColliderRec& rec = world.colliders()[slot];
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
  btSphereShape sphere(std::max(radius, 1e-4f));
  return Overlap(sphere, ToBt(center, Quaternion::identity()), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation, unsigned layerMask,
                                           QueryTriggerInteraction triggers) {
  const auto box = PhysicsWorld::MakeBox(glm::abs(halfExtents));
  return Overlap(*box, ToBt(center, orientation.normalized()), layerMask, triggers);
}

}  // namespace salvo
