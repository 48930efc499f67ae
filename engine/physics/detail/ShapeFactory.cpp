/*
 * Turns a collider description into a Bullet shape with the object's scale already applied, since
 * the shapes get no scaling of their own. Create first settles the kind, then builds a box,
 * sphere, capsule, hull or triangle mesh; box colliders go through Box. Sizes are floored just
 * above zero, and missing geometry becomes a single point, so a shape comes back for degenerate
 * input too.
 */
#include "engine/physics/detail/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/detail/BulletMath.h"

namespace salvo::detail {
namespace {
// Collision margins: small, so that 0.5 m fragments keep their size.
constexpr float kHullMargin = 0.01f;
}  // namespace

std::unique_ptr<btBoxShape> ShapeFactory::Box(Vector3 halfExtents) {
  const Vector3 half = glm::max(halfExtents, Vector3(1e-4f));
  // The margin is at most a tenth of the thinnest half extent: half extents of 0.05, 1 and 1 give
  // 0.005, not 0.04.
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet's margin lies inside the box; small boxes need a smaller one.
  box->setMargin(std::min(0.04f, 0.1f * std::min({half.x, half.y, half.z})));
  return box;
}

ShapeFactory::Built ShapeFactory::Create(const ColliderShape& desc, Vector3 scale, bool onBody,
                                         const std::string& owner) {
  // Primitives use the scale's magnitude; hull and mesh points use the signed scale, so a negative
  // axis mirrors them.
  const Vector3 s = glm::abs(scale);
  using Kind = ColliderShape::Kind;
  Kind kind = desc.kind;
  if (kind == Kind::kTriangleMesh && onBody) {
    LogWarning("MeshCollider on '" + owner +
               "': a non-convex mesh on a rigid body is used as its convex hull");
    kind = Kind::kConvexHull;
  }
  switch (kind) {
    case Kind::kBox: {
      return {Box(glm::abs(desc.size) * s * 0.5f), nullptr};
    }
    case Kind::kSphere:
      return {std::make_unique<btSphereShape>(
                  std::max(1e-4f, std::abs(desc.radius) * std::max({s.x, s.y, s.z}))),
              nullptr};
    case Kind::kCapsule: {
      const int axis = desc.direction;
      const float axisScale = s[axis];
      // The axis must be 0, 1 or 2; the modulo picks the other two, and the larger widens the
      // capsule.
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float radius = std::max(1e-4f, std::abs(desc.radius) * across);
      // Bullet's capsule height leaves out the caps: height 2 and radius 0.5 with axis scale 2
      // give 4 - 1 = 3. Too short a capsule becomes a sphere.
      const float cylinder = std::max(0.f, std::abs(desc.height) * axisScale - 2.f * radius);
      if (axis == 0)
        return {std::make_unique<btCapsuleShapeX>(radius, cylinder), nullptr};
      if (axis == 2)
        return {std::make_unique<btCapsuleShapeZ>(radius, cylinder), nullptr};
      return {std::make_unique<btCapsuleShape>(radius, cylinder), nullptr};
    }
    case Kind::kConvexHull: {
      auto hull = std::make_unique<btConvexHullShape>();
      if (desc.vertices != nullptr) {
        // Passing false puts off the bounds update for each point; recalcLocalAabb does it once,
        // after the margin it includes is set.
        for (const Vector3& v : *desc.vertices)
          hull->addPoint(ToBt(v * scale), false);
      }
      if (hull->getNumPoints() == 0)
        hull->addPoint(btVector3(0, 0, 0), false);
      hull->setMargin(kHullMargin);
      hull->recalcLocalAabb();
      return {std::move(hull), nullptr};
    }
    case Kind::kTriangleMesh: {
      const auto* vertices = desc.vertices;
      const auto* triangles = desc.triangles;
      auto mesh = std::make_unique<btTriangleMesh>();
      if (vertices != nullptr && triangles != nullptr) {
        const int count = static_cast<int>(vertices->size());
        // An incomplete last triple is ignored, and a triangle with an index out of range is
        // skipped.
        for (std::size_t i = 0; i + 2 < triangles->size(); i += 3) {
          const int a = (*triangles)[i], b = (*triangles)[i + 1], c = (*triangles)[i + 2];
          if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
            continue;
          mesh->addTriangle(ToBt((*vertices)[a] * scale), ToBt((*vertices)[b] * scale),
                            ToBt((*vertices)[c] * scale));
        }
      }
      if (mesh->getNumTriangles() == 0) {
        LogWarning("MeshCollider on '" + owner + "' has no triangles; it collides as a point");
        auto point = std::make_unique<btConvexHullShape>();
        point->addPoint(btVector3(0, 0, 0));
        return {std::move(point), nullptr};
      }
      auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
      shape->setMargin(kHullMargin);
      // The shape keeps only a pointer to the triangles, so the caller must hold the mesh as long
      // as the shape.
      return {std::move(shape), std::move(mesh)};
    }
  }
  return {std::make_unique<btSphereShape>(0.5f), nullptr};
}

}  // namespace salvo::detail
