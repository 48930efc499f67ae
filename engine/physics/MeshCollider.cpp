/*
 * Takes over the given mesh data and offers it as a convex hull or a triangle mesh.
 */
#include "engine/physics/MeshCollider.h"

namespace salvo {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  MarkShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  convex_ = convex;
  MarkShapeChanged();
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = convex_ ? ColliderShape::Kind::kConvexHull : ColliderShape::Kind::kTriangleMesh;
  // Borrowed, not copied: the shape must not outlive this collider, and a later SetMesh shows
  // through it.
  s.vertices = &vertices_;
  s.triangles = &triangles_;
  return s;
}

}  // namespace salvo
