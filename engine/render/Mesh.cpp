/*
 * Rebuilds triangle geometry in fresh arrays and keeps the cached box in step with the vertices.
 * Flattening and merging both assemble a separate mesh first and finish by recomputing the bounds.
 * The arrays are public and nothing here watches them, so code that edits positions has to call
 * RecalculateBounds itself.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace salvo {

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds_ = Bounds{};
    return;
  }
  // Starting from a real vertex instead of zero keeps the origin out of the box of a mesh that
  // lies away from it.
  Vector3 lo = positions[0], hi = positions[0];
  for (const Vector3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::MakeFlat() {
  // Built aside because the loop still reads the old arrays through the old indices.
  Mesh flat;
  const bool hasUv = uvs.size() == positions.size();
  flat.positions.reserve(indices.size());
  flat.normals.reserve(indices.size());
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vector3 a = positions[indices[t]], b = positions[indices[t + 1]],
                  c = positions[indices[t + 2]];
    const Vector3 n = Vec3::Normalized(Vec3::Cross(b - a, c - a));
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t src = indices[t + static_cast<std::size_t>(k)];
      flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
      flat.positions.push_back(positions[src]);
      flat.normals.push_back(n);
      if (hasUv)
        flat.uvs.push_back(uvs[src]);
    }
  }
  positions = std::move(flat.positions);
  normals = std::move(flat.normals);
  uvs = std::move(flat.uvs);
  indices = std::move(flat.indices);
  RecalculateBounds();
}

Mesh Mesh::Merge(std::span<const Part> parts) {
  Mesh out;
  bool allUv = true;
  // Texture coordinates are all or nothing: one part without a full set leaves the merged mesh
  // with none.
  for (const Part& part : parts)
    allUv = allUv && part.mesh != nullptr && part.mesh->uvs.size() == part.mesh->positions.size();
  for (const Part& part : parts) {
    if (part.mesh == nullptr)
      continue;
    const Mesh& m = *part.mesh;
    // Shifts a part's indices past the vertices already merged: after 8 of them, its index 3
    // becomes 11.
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: scale (2, 1, 1) turns
    // (1, 1, 0) into (0.5, 1, 0) before normalising.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.f;
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
      out.positions.push_back(Matrix::MultiplyPoint3x4(part.transform, m.positions[i]));
      const Vector3 n = i < m.normals.size() ? m.normals[i] : Vector3(0.f, 1.f, 0.f);
      out.normals.push_back(Vec3::Normalized(normalMatrix * n));
      if (allUv)
        out.uvs.push_back(m.uvs[i]);
    }
    // A mirroring transform reverses the winding, so triangle 0, 1, 2 is then written as 0, 2, 1.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      out.indices.push_back(base + m.indices[t]);
      out.indices.push_back(base + m.indices[t + (mirrored ? 2 : 1)]);
      out.indices.push_back(base + m.indices[t + (mirrored ? 1 : 2)]);
    }
  }
  out.RecalculateBounds();
  return out;
}

}  // namespace salvo
