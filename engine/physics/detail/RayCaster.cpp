/*
 * Casts one segment against the solid world and, on request, the trigger world, and turns what it
 * meets into RaycastHit records. Run walks each broadphase with a ProxyVisitor, which hands the
 * candidates to Consider; that resolves an object to collider slots, and TestCollider filters them
 * and asks Hit for the precise answer. Accepted hits gather in found_ as fractions of the segment
 * and become points and distances only at the end of Run. Neither found_ nor closest_ is reset, so
 * one object serves one Run.
 */
#include "engine/physics/detail/RayCaster.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/UserIndex.h"

namespace salvo::detail {
namespace {

// Entry of the segment o + t d (t in 0..1) into the box |x| <= h, in local space.
bool HitBox(const btVector3& h, const btVector3& o, const btVector3& d, btScalar& t, btVector3& n) {
  // Each axis cuts the segment with two planes: enter keeps the latest entry, exit the earliest
  // leaving, and the box is missed once enter passes exit. With h = 1, o = -3, d = 4 on one axis,
  // t0 = 0.5 and t1 = 1, so the entry is halfway, on the negative face.
  btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Nearly parallel to this pair of planes, where dividing by d would blow up: the segment is
    // either outside them all along, or this axis sets no limit.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i])
        return false;
      continue;
    }
    btScalar t0 = (-h[i] - o[i]) / d[i], t1 = (h[i] - o[i]) / d[i];
    btScalar s = -1;
    // Travelling towards negative values meets the +h plane first, so the fractions swap and the
    // normal points to the positive side.
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      sign = s;
    }
    exit = std::min(exit, t1);
    if (enter > exit)
      return false;
  }
  // axis is still -1 when d is near zero on all three axes; a negative enter also covers a box
  // behind the start.
  if (axis < 0 || enter < 0 || enter > 1)
    return false;  // starts inside, or out of reach
  t = enter;
  n = btVector3(0, 0, 0);
  n[axis] = sign;
  return true;
}

// Entry into the sphere of radius r around c.
bool HitSphere(const btVector3& c, btScalar r, const btVector3& o, const btVector3& d, btScalar& t,
               btVector3& n) {
  const btVector3 m = o - c;
  // Coefficients of a t² + 2 b t + k = 0. With c = 0, r = 1, o = (-3, 0, 0), d = (4, 0, 0): a =
  // 16, b = -12, k = 8, disc = 16, and the root is (12 - 4) / 16 = 0.5.
  const btScalar a = d.length2(), b = m.dot(d), k = m.length2() - r * r;
  if (k <= 0 || a <= 0)
    return false;  // starts inside
  const btScalar disc = b * b - a * k;
  if (disc < 0)
    return false;
  // The start is outside, so both roots have the same sign: the smaller is the entry, and a
  // negative one means the sphere lies behind.
  const btScalar root = (-b - std::sqrt(disc)) / a;
  if (root < 0 || root > 1)
    return false;
  t = root;
  n = (m + d * root).normalized();
  return true;
}

// Entry into the capsule along `axis` with half height hh (between the cap centres).
bool HitCapsule(int axis, btScalar r, btScalar hh, const btVector3& o, const btVector3& d,
                btScalar& t, btVector3& n) {
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  // Inside test: distance to the core segment.
  btVector3 core(0, 0, 0);
  core[axis] = std::clamp(o[axis], -hh, hh);
  if ((o - core).length2() <= r * r)
    return false;
  bool found = false;
  // Larger than any accepted fraction, so a cap hit wins when the side gave none.
  btScalar best = 2;
  btVector3 bestNormal;
  // The side: a circle in the u-v plane.
  const btScalar a = d[u] * d[u] + d[v] * d[v];
  // A segment parallel to the axis can enter only through a cap.
  if (a > 1e-12f) {
    const btScalar b = o[u] * d[u] + o[v] * d[v];
    const btScalar k = o[u] * o[u] + o[v] * o[v] - r * r;
    const btScalar disc = b * b - a * k;
    if (disc >= 0) {
      const btScalar root = (-b - std::sqrt(disc)) / a;
      const btScalar along = o[axis] + d[axis] * root;
      // The quadratic describes an endless cylinder; past hh on either end the caps decide.
      if (root >= 0 && root <= 1 && along >= -hh && along <= hh) {
        found = true;
        best = root;
        bestNormal = btVector3(0, 0, 0);
        bestNormal[u] = o[u] + d[u] * root;
        bestNormal[v] = o[v] + d[v] * root;
        bestNormal.normalize();
      }
    }
  }
  // Whole spheres are tested although their inner halves lie within the capsule: a segment from
  // outside crosses the real surface no later, and the smallest root is kept.
  for (btScalar end : {-hh, hh}) {
    btVector3 c(0, 0, 0);
    c[axis] = end;
    btScalar root;
    btVector3 normal;
    if (HitSphere(c, r, o, d, root, normal) && root < best) {
      found = true;
      best = root;
      bestNormal = normal;
    }
  }
  if (found) {
    t = best;
    n = bestNormal;
  }
  return found;
}

// Bullet's own cast, for hulls and triangle meshes.
struct ClosestOnShape : btCollisionWorld::RayResultCallback {
  btVector3 normal{0, 1, 0};
  ClosestOnShape() { m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Bullet uses this fraction to discard farther triangles, and hasHit() looks at
    // m_collisionObject, so both must be set here.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Calls back through a plain function pointer because Consider is private; the lambda made inside
// Run has access to it.
struct ProxyVisitor : btBroadphaseRayCallback {
  RayCaster& caster;
  void (*visit)(RayCaster&, const btCollisionObject*);
  ProxyVisitor(RayCaster& c, void (*v)(RayCaster&, const btCollisionObject*))
      : caster(c), visit(v) {}
  bool process(const btBroadphaseProxy* proxy) override {
    visit(caster, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

}  // namespace

bool RayCaster::Hit(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                    const btVector3& to, btScalar& fraction, btVector3& normal) {
  // btTransform::inverse transposes the basis, so pose must be rotation and translation only, with
  // scale already in the shape. Fractions are then the same in local and world space.
  const btTransform inverse = pose.inverse();
  const btVector3 o = inverse * from;
  const btVector3 d = inverse.getBasis() * (to - from);
  btVector3 n;
  bool hit = false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hit = HitBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), o, d, fraction,
                   n);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      hit = HitSphere(btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), o,
                      d, fraction, n);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      hit = HitCapsule(capsule.getUpAxis(), capsule.getRadius(), capsule.getHalfHeight(), o, d,
                       fraction, n);
      break;
    }
    default: {
      btCollisionObject probe;
      probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
      // ClosestOnShape rotates local normals by the object's own transform, so the probe needs the
      // pose as well as the call below.
      probe.setWorldTransform(pose);
      ClosestOnShape cb;
      btTransform start = btTransform::getIdentity(), end = btTransform::getIdentity();
      start.setOrigin(from);
      end.setOrigin(to);
      btCollisionWorld::rayTestSingle(start, end, &probe, probe.getCollisionShape(), pose, cb);
      if (!cb.hasHit())
        return false;
      fraction = cb.m_closestHitFraction;
      normal = cb.normal.normalized();
      return true;
    }
  }
  if (hit)
    normal = pose.getBasis() * n;
  return hit;
}

RayCaster::RayCaster(PhysicsWorld& world, const btVector3& from, const btVector3& to,
                     unsigned layerMask, bool includeTriggers, bool all)
    : world_(world),
      from_(from),
      to_(to),
      mask_(layerMask),
      triggers_(includeTriggers),
      all_(all) {}

void RayCaster::TestCollider(int slot) {
  const ColliderRec& c = world_.colliders()[slot];
  // The null test must come first, as the layer is read through the collider.
  if (c.collider == nullptr || !c.built || (mask_ & (1u << c.collider->gameObject()->layer())) == 0)
    return;
  btScalar fraction;
  btVector3 normal;
  if (!Hit(*c.shape, world_.Placed(slot).getWorldTransform(), from_, to_, fraction, normal))
    return;
  if (!all_) {
    // Nearest-only mode holds a single entry: fractions 0.7, 0.4, 0.5 arriving in that order leave
    // just 0.4. On a tie the earlier one stays.
    if (fraction >= closest_)
      return;
    closest_ = fraction;
    found_.clear();
  }
  found_.push_back({slot, fraction, normal});
}

void RayCaster::Consider(const btCollisionObject* object) {
  const int index = object->getUserIndex();
  if (UserIndex::IsCollider(index)) {
    TestCollider(index);
    return;
  }
  // A body stands for all its colliders: index -5 gives body slot 3. Its triggers are skipped,
  // since they have objects of their own and would otherwise show up in the solid pass.
  for (int child : world_.bodies()[UserIndex::BodySlot(index)].colliders) {
    if (!world_.colliders()[child].trigger)
      TestCollider(child);
  }
}

std::vector<RaycastHit> RayCaster::Run() {
  ProxyVisitor visitor(
      *this, [](RayCaster& self, const btCollisionObject* object) { self.Consider(object); });
  const btVector3 direction = (to_ - from_).normalized();
  // Bullet's tree walk reads these fields from the callback, so they must be filled before
  // rayTest. A zero component gets a huge inverse in place of infinity.
  for (int i = 0; i < 3; ++i)
    visitor.m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
  visitor.m_signs[0] = visitor.m_rayDirectionInverse[0] < 0;
  visitor.m_signs[1] = visitor.m_rayDirectionInverse[1] < 0;
  visitor.m_signs[2] = visitor.m_rayDirectionInverse[2] < 0;
  // Equals the segment's length, as direction has unit length: 5 for an offset of (3, 4, 0).
  visitor.m_lambda_max = direction.dot(to_ - from_);
  world_.solids().getBroadphase()->rayTest(from_, to_, visitor);
  if (triggers_)
    world_.triggers().getBroadphase()->rayTest(from_, to_, visitor);

  const btScalar length = (to_ - from_).length();
  // Candidates arrive in tree order, not by distance. The order of equal fractions is unspecified.
  std::sort(found_.begin(), found_.end(),
            [](const Found& a, const Found& b) { return a.fraction < b.fraction; });
  std::vector<RaycastHit> hits;
  hits.reserve(found_.size());
  for (const Found& f : found_) {
    RaycastHit hit;
    Collider* collider = world_.colliders()[f.slot].collider;
    hit.point = FromBt(from_.lerp(to_, f.fraction));
    hit.normal = FromBt(f.normal);
    hit.distance = f.fraction * length;
    hit.collider = collider;
    hit.transform = collider->transform();
    const int body = world_.colliders()[f.slot].body;
    // A negative body index marks a collider without a rigid body.
    hit.rigidbody = body >= 0 ? world_.bodies()[body].rb : nullptr;
    hits.push_back(hit);
  }
  return hits;
}

}  // namespace salvo::detail
