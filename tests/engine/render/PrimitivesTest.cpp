/*
 * Checks generated geometry by its mathematical properties instead of stored vertex data: size,
 * outward winding, normals and closed surfaces. The parameterised test builds each primitive with
 * flat and with smooth normals and walks its triangles once, testing each face and recording its
 * edges, which are then paired up. The remaining tests cover merging transformed parts into one
 * mesh and the shared mesh library, whose static state has to be reset around its test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/render/Meshes.h"
#include "engine/render/Primitives.h"

namespace salvo {
namespace {

struct Case {
  const char* name;
  PrimitiveType type;
  // Whether the surface encloses a volume. The plane does not, so its border edges have no partner
  // and the edge check is left out for it.
  bool closed;
  // The expected full size of the bounds, not the half size: the capsule is 2 high, and the plane
  // has no height.
  Vector3 size;
};
const Case kCases[] = {
    {.name = "box", .type = PrimitiveType::kBox, .closed = true, .size = {1, 1, 1}},
    {.name = "bevelledBox", .type = PrimitiveType::kBevelledBox, .closed = true, .size = {1, 1, 1}},
    {.name = "cylinder", .type = PrimitiveType::kCylinder, .closed = true, .size = {1, 1, 1}},
    {.name = "cone", .type = PrimitiveType::kCone, .closed = true, .size = {1, 1, 1}},
    {.name = "sphere", .type = PrimitiveType::kSphere, .closed = true, .size = {1, 1, 1}},
    {.name = "capsule", .type = PrimitiveType::kCapsule, .closed = true, .size = {1, 2, 1}},
    {.name = "wedge", .type = PrimitiveType::kWedge, .closed = true, .size = {1, 1, 1}},
    {.name = "plane", .type = PrimitiveType::kPlane, .closed = false, .size = {1, 0, 1}},
};

using Key = std::tuple<long, long, long>;
// Turns a position into a key on a grid of 0.0001, so that 0.5 and 0.50001 both become 5000.
// Vertices at one place may be stored several times with different normals, so edges have to be
// matched by position and not by index.
Key Quantised(const Vector3& p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

class PrimitivesTest : public ::testing::TestWithParam<std::tuple<Case, bool>> {};

// Every triangle faces outwards (all primitives are convex), agrees with its vertex
// normals, and closed shapes have each edge shared by exactly two triangles running it in
// opposite directions (no holes, no flipped faces).
TEST_P(PrimitivesTest, FacesPointOutwardsAndClosedShapesHaveNoOpenEdges) {
  const auto& [c, flat] = GetParam();
  PrimitiveDef def;
  def.flatNormals = flat;
  def.segments = 12;
  def.subdivisions = 3;
  const Mesh mesh = Primitives::Create(c.type, def);
  ASSERT_GT(mesh.triangleCount(), 0u);
  ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
  EXPECT_TRUE(Vec3::ApproximatelyEqual(mesh.bounds().size(), c.size, 1e-4f));
  EXPECT_TRUE(Vec3::ApproximatelyEqual(mesh.bounds().center, Vector3(0.f), 1e-4f));

  // The mean of the vertices lies inside every convex shape (the wedge's slope passes
  // through its bounds' centre, so that would not do).
  Vector3 inside(0.f);
  for (const Vector3& p : mesh.positions)
    inside += p / static_cast<float>(mesh.positions.size());
  std::map<std::pair<Key, Key>, int> edges;
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const std::uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
    const Vector3 a = mesh.positions[i[0]], b = mesh.positions[i[1]], d = mesh.positions[i[2]];
    // The order of the corners sets the direction of the cross product, so this is the side the
    // triangle faces. It is brought to unit length because the limits of 0.99 and 0.999 below are
    // cosines.
    const Vector3 face = Vec3::Normalized(Vec3::Cross(b - a, d - a));
    const Vector3 centroid = (a + b + d) / 3.f;
    // All points of the plane lie in one level, so the direction from the mean to a triangle is at
    // right angles to its face and says nothing about inside or outside. The plane is checked for
    // facing up instead.
    if (c.type == PrimitiveType::kPlane)
      EXPECT_GT(face.y, 0.99f);
    else
      EXPECT_GT(Vec3::Dot(face, centroid - inside), 0.f) << "triangle " << t / 3;
    for (std::uint32_t v : i) {
      EXPECT_NEAR(Vec3::Magnitude(mesh.normals[v]), 1.f, 1e-4f);
      // With flat normals each vertex must point the same way as its face. Smooth normals are
      // shared between neighbouring faces, so they only have to lie on the same side.
      EXPECT_GT(Vec3::Dot(mesh.normals[v], face), flat ? 0.999f : 0.f);
    }
    // Records edges with their direction: corners 0, 1, 2 give 0-1, 1-2 and 2-0. A neighbour with
    // the same winding runs the shared edge the other way and so lands under a different key.
    for (int e = 0; e < 3; ++e)
      ++edges[{Quantised(mesh.positions[i[e]]), Quantised(mesh.positions[i[(e + 1) % 3]])}];
  }
  if (!c.closed)
    return;
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 1) << "edge used twice in one direction";
    const auto opposite = edges.find({edge.second, edge.first});
    EXPECT_TRUE(opposite != edges.end() && opposite->second == 1) << "open edge";
  }
}

INSTANTIATE_TEST_SUITE_P(AllPrimitives, PrimitivesTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& testInfo) {
                           // Joins the shape and the normal mode into names such as boxFlat and
                           // boxSmooth, which keeps them unique, as the test framework requires.
                           return std::string(std::get<0>(testInfo.param).name) +
                                  (std::get<1>(testInfo.param) ? "Flat" : "Smooth");
                         });

TEST(MeshTest, MergingPlacesPartsAndKeepsMirroredPartsFacingOutwards) {
  const Mesh box = Primitives::Create(PrimitiveType::kBox);
  // The scale of -1 along x mirrors the second box, which turns its triangles inside out unless
  // the merge reverses their corner order.
  const Mesh::Part parts[] = {
      {&box, Matrix::TRS(Vector3(-2, 0, 0), Quaternion::identity(), Vector3(1.f))},
      {&box, Matrix::TRS(Vector3(2, 0, 0), Quaternion::Euler(0, 90, 0), Vector3(-1, 1, 1))},
  };
  const Mesh merged = Mesh::Merge(parts);
  EXPECT_EQ(merged.triangleCount(), 2 * box.triangleCount());
  EXPECT_TRUE(Vec3::ApproximatelyEqual(merged.bounds().min(), Vector3(-2.5f, -0.5f, -0.5f), 1e-4f));
  EXPECT_TRUE(Vec3::ApproximatelyEqual(merged.bounds().max(), Vector3(2.5f, 0.5f, 0.5f), 1e-4f));
  for (std::size_t t = 0; t < merged.indices.size(); t += 3) {
    const Vector3 a = merged.positions[merged.indices[t]];
    const Vector3 b = merged.positions[merged.indices[t + 1]];
    const Vector3 c = merged.positions[merged.indices[t + 2]];
    // The boxes span -2.5 to -1.5 and 1.5 to 2.5 along x, so the sign of one corner is enough to
    // tell which part a triangle belongs to.
    const Vector3 partCentre(a.x < 0.f ? -2.f : 2.f, 0.f, 0.f);
    const Vector3 face = Vec3::Cross(b - a, c - a);
    EXPECT_GT(Vec3::Dot(face, (a + b + c) / 3.f - partCentre), 0.f);
    EXPECT_GT(Vec3::Dot(face, merged.normals[merged.indices[t]]), 0.f);
  }
}

TEST(MeshesTest, LibraryHandsOutIdsAndSharesPrimitivesUntilReset) {
  // The library is static and may hold meshes from earlier use in the same process, so the test
  // starts by emptying it.
  Meshes::Reset();
  const MeshId box = Meshes::Primitive(PrimitiveType::kBox);
  EXPECT_EQ(Meshes::Primitive(PrimitiveType::kBox), box);
  const MeshId hull = Meshes::Add(Primitives::Create(PrimitiveType::kWedge), "hull");
  EXPECT_EQ(Meshes::Find("hull"), hull);
  ASSERT_NE(Meshes::Get(hull), nullptr);
  EXPECT_FALSE(Meshes::Get(hull)->positions.empty());
  EXPECT_EQ(Meshes::Get(MeshId{}), nullptr);
  // Taken before the reset to show that it changes with it. The old id then finds nothing, and a
  // different generation tells a holder of ids that they are out of date.
  const auto generation = Meshes::generation();
  Meshes::Reset();
  EXPECT_EQ(Meshes::Get(hull), nullptr);
  EXPECT_NE(Meshes::generation(), generation);
}

}  // namespace
}  // namespace salvo
