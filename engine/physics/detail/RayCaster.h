#pragma once
// Internal to engine/physics (includes Bullet): ray casts over both worlds. Candidates
// come from each world's box tree; boxes, spheres and capsules are then hit exactly in
// closed form (much cheaper than Bullet's general convex cast), hulls and triangle meshes
// through Bullet.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/RaycastHit.h"

namespace salvo::detail {

class PhysicsWorld;

class RayCaster {
 public:
  RayCaster(PhysicsWorld& world, const btVector3& from, const btVector3& to, unsigned layerMask,
            bool includeTriggers, bool all);
  // Hits sorted nearest first (at most one unless `all`); distances in metres.
  std::vector<RaycastHit> Run();

  // Where the segment from-to first enters the shape: fraction 0..1 and world normal.
  // A segment starting inside the shape does not hit it.
  static bool Hit(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                  const btVector3& to, btScalar& fraction, btVector3& normal);

 private:
  void Consider(const btCollisionObject* object);
  void TestCollider(int slot);

  PhysicsWorld& world_;
  btVector3 from_, to_;
  unsigned mask_;
  bool triggers_, all_;
  btScalar closest_ = 1.f;
  struct Found {
    int slot;
    btScalar fraction;
    btVector3 normal;
  };
  std::vector<Found> found_;
};

}  // namespace salvo::detail
