#pragma once
// Internal to engine/physics (includes Bullet): Bullet shapes from collider descriptions,
// with the transform's scale baked in.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>

#include "engine/physics/Collider.h"

namespace salvo::detail {

class ShapeFactory {
 public:
  struct Built {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;  // the triangles a mesh shape refers to
  };
  // `onBody`: the collider belongs to a rigid body (triangle meshes become hulls there);
  // `owner` names the object in warnings.
  static Built Create(const ColliderShape& desc, Vector3 scale, bool onBody,
                      const std::string& owner);
  // A box of exactly these half extents (metres); Bullet's margin lies inside it.
  static std::unique_ptr<btBoxShape> Box(Vector3 halfExtents);
};

}  // namespace salvo::detail
