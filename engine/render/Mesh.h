#pragma once
// Triangle mesh data kept on the CPU: the renderer uploads it, physics builds colliders
// from `positions` and `indices`. Triangles are wound clockwise seen from outside, so
// Cross(b - a, c - a) points out of the surface (the left-handed convention of the engine).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

namespace salvo {

class Mesh {
 public:
  std::vector<Vector3> positions;      // metres, in the mesh's own space
  std::vector<Vector3> normals;        // unit, one per position
  std::vector<Vector2> uvs;            // one per position (may be empty)
  std::vector<std::uint32_t> indices;  // three per triangle

  std::size_t triangleCount() const { return indices.size() / 3; }
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Gives every triangle its own three vertices carrying the face normal: the low-poly look.
  void MakeFlat();

  // One part of a merged mesh: a mesh placed by a transform.
  struct Part {
    const Mesh* mesh = nullptr;
    Matrix4x4 transform{1.f};
  };
  // Merges the parts into one static mesh (normals follow the transforms; a mirroring
  // transform keeps the triangles facing outwards).
  static Mesh Merge(std::span<const Part> parts);

 private:
  Bounds bounds_;
};

}  // namespace salvo
