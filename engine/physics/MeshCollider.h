#pragma once
// A collider from a mesh's vertices (local space). Convex: the convex hull of the
// vertices, usable on any body. Not convex: the triangle mesh itself, for static geometry
// (no rigid body); on a rigid body a non-convex mesh is used as its convex hull (with a
// warning), since moving triangle meshes do not collide reliably.
#include <vector>

#include "engine/physics/Collider.h"

namespace salvo {

class MeshCollider final : public Collider {
 public:
  // `triangles` holds three vertex indices per triangle; a convex collider ignores it.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles = {});
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  bool convex() const { return convex_; }
  void SetConvex(bool convex);

  ColliderShape shape() const override;

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  bool convex_ = false;
};

}  // namespace salvo
