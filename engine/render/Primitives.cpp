/*
 * Generates the primitive meshes from faces, fans and rings of vertices. Create picks a shape, and
 * the shape functions feed a Builder that stores vertices with outward normals and then joins them
 * into triangles. The normals decide the winding, so they must be right before any triangle is
 * added. Round shapes start with smooth normals and may be flattened at the end, once their
 * winding is settled.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/Assert.h"

namespace salvo {
namespace {

// Half the unit size; it also moves coordinates from -0.5..0.5 to texture range 0..1.
constexpr float kH = 0.5f;

// Collects vertices and triangles, orienting every triangle so it faces outwards.
class Builder {
 public:
  Mesh mesh;

  std::uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(n);
    mesh.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
  }

  // A triangle of existing vertices, flipped when it would face against their normals;
  // degenerate ones (at the poles of round shapes) are dropped.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The cross product gives the side the triangle faces, and its squared length is near zero
    // when corners coincide or line up.
    const auto& p = mesh.positions;
    const Vector3 cross = Vec3::Cross(p[b] - p[a], p[c] - p[a]);
    if (Vec3::SqrMagnitude(cross) < 1e-12f)
      return;
    // The sum stands for the outward direction of the whole triangle; its length does not matter,
    // as only the sign of the dot product is used.
    const Vector3 n = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (Vec3::Dot(cross, n) < 0.f)
      std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  }

  // A flat convex polygon given in cyclic order, facing `outward`.
  void Polygon(std::initializer_list<Vector3> points, const Vector3& outward) {
    Polygon(std::vector<Vector3>(points), outward);
  }
  void Polygon(const std::vector<Vector3>& points, const Vector3& outward) {
    const Vector3 n = Vec3::Normalized(outward);
    // Planar texture coordinates on the two axes the face spreads along.
    const Vector3 a = glm::abs(n);
    // Drops the axis the normal points along most, so the face is not squashed in its texture: a
    // top face (0, 1, 0) drops y and maps x and z. On a tie the earlier axis is dropped.
    const int drop = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
    const int u = drop == 0 ? 2 : 0, v = drop == 1 ? 2 : 1;
    std::vector<std::uint32_t> ids;
    for (const Vector3& p : points)
      ids.push_back(Vertex(p, n, Vector2(p[u] + kH, p[v] + kH)));
    // A fan from the first point, which is why the polygon must be convex: 4 points give triangles
    // 0, 1, 2 and 0, 2, 3.
    for (std::size_t i = 1; i + 1 < ids.size(); ++i)
      Triangle(ids[0], ids[i], ids[i + 1]);
  }

  // A surface of revolution about y: rings of (radius, height) with their normals'
  // (radial, vertical) parts, joined in order.
  struct Ring {
    float radius, y, normalRadial, normalY;
  };
  void Revolve(const std::vector<Ring>& rings, int segments) {
    // Indices below count from here, so a surface can be added after other geometry in the same
    // mesh.
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    const int stride = segments + 1;  // the seam is doubled for its texture coordinates
    for (std::size_t r = 0; r < rings.size(); ++r) {
      const Ring& ring = rings[r];
      for (int s = 0; s <= segments; ++s) {
        // The modulo gives the last column exactly the angle of the first, so the seam has no gap:
        // with 16 segments, column 16 uses angle 0 but texture coordinate 1.
        const float angle = 2.f * Mathf::kPi * static_cast<float>(s % segments) / segments;
        const float c = std::cos(angle), sn = std::sin(angle);
        Vertex(
            Vector3(ring.radius * c, ring.y, ring.radius * sn),
            Vec3::Normalized(Vector3(ring.normalRadial * c, ring.normalY, ring.normalRadial * sn)),
            Vector2(static_cast<float>(s) / segments,
                    static_cast<float>(r) / static_cast<float>(rings.size() - 1)));
      }
    }
    // Each pair of neighbouring rings forms a band of quads, two triangles each. Where a ring has
    // shrunk to a pole, one of the two has no area and Triangle drops it.
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
      for (int s = 0; s < segments; ++s) {
        const auto i0 = first + static_cast<std::uint32_t>(r * stride + s);
        const auto i1 = i0 + 1, j0 = i0 + static_cast<std::uint32_t>(stride), j1 = j0 + 1;
        Triangle(i0, i1, j1);
        Triangle(i0, j1, j0);
      }
    }
  }

  // A flat disc closing a ring at height y.
  void Cap(float radius, float y, int segments, float facing) {
    // The cap gets vertices of its own, because the side's rim vertices carry radial normals and
    // would shade the edge as rounded.
    std::vector<Vector3> points;
    for (int s = 0; s < segments; ++s) {
      const float angle = 2.f * Mathf::kPi * static_cast<float>(s) / segments;
      points.emplace_back(radius * std::cos(angle), y, radius * std::sin(angle));
    }
    Polygon(points, Vector3(0.f, facing, 0.f));
  }
};

void BevelledBox(Builder& b, float bevel) {
  // Half the width of the flat part of a face: bevel 0.1 gives 0.4. Bevel 0 gives 0.5, so the
  // faces meet at the edges and no chamfers are made; bevel 0.5 gives 0, which shrinks faces and
  // chamfers away and leaves the eight corner triangles.
  const float k = kH - std::clamp(bevel, 0.f, kH);
  auto point = [](int a0, float v0, int a1, float v1, int a2, float v2) {
    Vector3 p;
    p[a0] = v0;
    p[a1] = v1;
    p[a2] = v2;
    return p;
  };
  for (int a = 0; a < 3; ++a) {
    // The other two axes in cyclic order: for y (1) they are z (2) and x (0).
    const int u = (a + 1) % 3, v = (a + 2) % 3;
    for (float s : {-1.f, 1.f}) {
      Vector3 out(0.f);
      out[a] = s;
      b.Polygon({point(a, s * kH, u, -k, v, -k), point(a, s * kH, u, k, v, -k),
                 point(a, s * kH, u, k, v, k), point(a, s * kH, u, -k, v, k)},
                out);
      if (k >= kH)
        continue;
      // The chamfer between this face and the next axis' face on each side.
      for (float t : {-1.f, 1.f}) {
        // Pairing each axis only with the next one visits every edge once: 3 axis pairs times 4
        // sign pairs make the 12 edges.
        Vector3 edgeOut(0.f);
        edgeOut[a] = s;
        edgeOut[u] = t;
        b.Polygon({point(a, s * kH, u, t * k, v, -k), point(a, s * kH, u, t * k, v, k),
                   point(a, s * k, u, t * kH, v, k), point(a, s * k, u, t * kH, v, -k)},
                  edgeOut);
      }
    }
  }
  if (k >= kH)
    return;
  // One triangle per corner fills the hole left between three chamfers, its points lying on the
  // three adjoining faces.
  for (float sx : {-1.f, 1.f})
    for (float sy : {-1.f, 1.f})
      for (float sz : {-1.f, 1.f})
        b.Polygon({Vector3(sx * kH, sy * k, sz * k), Vector3(sx * k, sy * kH, sz * k),
                   Vector3(sx * k, sy * k, sz * kH)},
                  Vector3(sx, sy, sz));
}

void Wedge(Builder& b) {
  const Vector3 bl(-kH, -kH, -kH), br(kH, -kH, -kH), fl(-kH, -kH, kH), fr(kH, -kH, kH);
  const Vector3 tl(-kH, kH, -kH), tr(kH, kH, -kH);
  b.Polygon({bl, br, fr, fl}, Vec3::down);
  b.Polygon({bl, br, tr, tl}, Vec3::back);
  // The slope falls one unit in y over one unit in z, so its normal leans equally up and forward.
  b.Polygon({tl, tr, fr, fl}, Vector3(0.f, 1.f, 1.f));
  b.Polygon({bl, tl, fl}, Vec3::left);
  b.Polygon({br, tr, fr}, Vec3::right);
}

void Plane(Builder& b, int cells) {
  cells = std::max(cells, 1);
  // A row has one more vertex than cells: 2 cells give 3 by 3 vertices and 8 triangles.
  // Neighbouring cells share vertices, so the surface stays joined if its vertices are displaced.
  const int stride = cells + 1;
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      const float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
      b.Vertex(Vector3(u - kH, 0.f, v - kH), Vec3::up, Vector2(u, v));
    }
  }
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      const auto i = static_cast<std::uint32_t>(z * stride + x);
      const auto up = i + static_cast<std::uint32_t>(stride);
      b.Triangle(i, i + 1, up + 1);
      b.Triangle(i, up + 1, up);
    }
  }
}

// Rings of a sphere of radius 0.5 from the north pole to the south pole, with its two
// halves pulled apart by `stretch` (a capsule's straight part).
std::vector<Builder::Ring> SphereRings(int rings, float stretch) {
  std::vector<Builder::Ring> out;
  // Each hemisphere gets half the rings, rounded down but at least one, so the equator always
  // falls on a ring.
  const int half = std::max(rings / 2, 1);
  for (int i = 0; i <= half; ++i) {
    const float phi = 0.5f * Mathf::kPi * static_cast<float>(i) / half;
    out.push_back({kH * std::sin(phi), kH * std::cos(phi) + stretch, std::sin(phi), std::cos(phi)});
  }
  // The first loop already ended on the equator. A capsule repeats it lower down, and the band
  // between the two copies is its straight wall; a sphere skips the copy, which would coincide
  // with the first.
  for (int i = stretch > 0.f ? 0 : 1; i <= half; ++i) {
    const float phi = 0.5f * Mathf::kPi * (1.f + static_cast<float>(i) / half);
    out.push_back({kH * std::sin(phi), kH * std::cos(phi) - stretch, std::sin(phi), std::cos(phi)});
  }
  return out;
}

}  // namespace

Mesh Primitives::Create(PrimitiveType type, const PrimitiveDef& def) {
  Builder b;
  // Fewer than three segments cannot enclose a volume.
  const int segments = std::max(def.segments, 3);
  bool round = false;
  switch (type) {
    case PrimitiveType::kBox:
      BevelledBox(b, 0.f);
      break;
    case PrimitiveType::kBevelledBox:
      BevelledBox(b, def.bevel);
      break;
    case PrimitiveType::kWedge:
      Wedge(b);
      break;
    case PrimitiveType::kPlane:
      Plane(b, def.subdivisions);
      break;
    case PrimitiveType::kCylinder:
      b.Revolve({{kH, -kH, 1.f, 0.f}, {kH, kH, 1.f, 0.f}}, segments);
      b.Cap(kH, kH, segments, 1.f);
      b.Cap(kH, -kH, segments, -1.f);
      round = true;
      break;
    case PrimitiveType::kCone:
      // The side runs 0.5 inwards over a height of 1, so (2, 1) is perpendicular to it: 2 * -0.5 +
      // 1 * 1 = 0.
      b.Revolve({{kH, -kH, 2.f, 1.f}, {0.f, kH, 2.f, 1.f}}, segments);
      b.Cap(kH, -kH, segments, -1.f);
      round = true;
      break;
    case PrimitiveType::kSphere:
      // With 16 segments this asks for 8 rings, so each hemisphere spans 4 steps of 22.5 degrees.
      b.Revolve(SphereRings(std::max(segments / 2, 2), 0.f), segments);
      round = true;
      break;
    case PrimitiveType::kCapsule:
      // Pulling each half 0.5 away from the centre puts the poles at y = 1 and y = -1, hence the
      // height of 2.
      b.Revolve(SphereRings(std::max(segments / 2, 2), kH), segments);
      round = true;
      break;
    case PrimitiveType::kCount:
      SALVO_ASSERT(false, "not a primitive type");
      break;
  }
  // The other shapes already have one normal per face, or share a single upward one, so flattening
  // would only add vertices.
  if (round && def.flatNormals)
    b.mesh.MakeFlat();
  b.mesh.RecalculateBounds();
  // A member is not moved implicitly on return, so without this the whole mesh would be copied.
  return std::move(b.mesh);
}

}  // namespace salvo
