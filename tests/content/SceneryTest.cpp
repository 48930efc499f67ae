// The scenery around the shipped tracks: a moderate number of instanced renderers, clear
// of the path, laid out by the seed alone without touching the game's random sequence.
#include "content/Scenery.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/spline/SplineComputer.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

using nlohmann::json;

// Builds a bare track from JSON points, lets Scenery::Build fill it and inspects the renderers
// that result. The tests chain three helpers: Track makes a root with the spline on a child, Build
// puts the scenery under that same root, and Renderers collects what hangs there. From the
// renderers they judge number, shared materials, distance to the path and dependence on the seed.
// The engine's random sequence is shared state, so the test that watches it sets it first.
class SceneryTest : public testing::EngineFixture {
 public:
  // A track root with its path, placed away from the origin and turned, as a loaded track
  // may be.
  static SplineComputer* Track(const json& data) {
    GameObject* root = GameObject::Create("track");
    root->transform()->SetPositionAndRotation(Vector3(30.f, 2.f, -50.f),
                                              Quaternion::Euler(0.f, 35.f, 0.f));
    std::vector<SplinePoint> points;
    for (const json& p : data["points"])
      points.push_back(
          SplinePoint{Vector3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>())});
    auto* path = GameObject::Create("path", root->transform())->AddComponent<SplineComputer>();
    path->SetPoints(points);
    return path;
  }
  static std::vector<MeshRenderer*> Renderers(Transform* root) {
    std::vector<MeshRenderer*> found;
    // An explicit stack instead of recursion. The order follows the hierarchy alone, so two equal
    // layouts give lists that can be compared element by element.
    std::vector<Transform*> open{root};
    while (!open.empty()) {
      Transform* t = open.back();
      open.pop_back();
      if (auto* r = t->gameObject()->GetComponent<MeshRenderer>())
        found.push_back(r);
      for (Transform* child : t->children())
        open.push_back(child);
    }
    return found;
  }
  static Transform* Build(const std::string& kind, SplineComputer* path, std::uint64_t seed) {
    // The scenery hangs beside the path under the track root, so the path must have a parent, and
    // destroying the root removes both.
    Transform* root = path->transform()->parent();
    Scenery::Build(kind, *path, root, seed);
    return root;
  }
};

TEST_F(SceneryTest, EveryShippedTrackGetsAModerateSharedSceneryClearOfThePath) {
  ContentCatalog catalog;
  ASSERT_EQ(ContentLoader::Load(Content::DefaultDataDir(), catalog), std::nullopt);
  for (const auto& tracks : catalog.tracks) {
    for (const PrefabRef& track : tracks) {
      const json& data = *track.params;
      const std::string kind = data.value("scenery", "");
      if (kind.empty())
        continue;
      SCOPED_TRACE(data["name"].get<std::string>());
      SplineComputer* path = Track(data);
      Transform* root = Build(kind, path, Scenery::SeedOf(data["name"].get<std::string>()));
      const std::vector<MeshRenderer*> renderers = Renderers(root);
      EXPECT_GE(renderers.size(), 100u);
      EXPECT_LE(renderers.size(), 300u);

      // One material object per kind of thing, so copies draw instanced.
      std::map<std::string, const Material*> materials;
      for (const MeshRenderer* r : renderers) {
        ASSERT_NE(r->material, nullptr);
        // emplace keeps the entry already there, so `it` points to the first material seen under
        // this name and a second object with the same name shows up as a different pointer.
        auto [it, added] = materials.emplace(r->material->name, r->material.get());
        EXPECT_EQ(it->second, r->material.get()) << "two materials named " << r->material->name;
      }
      EXPECT_LE(materials.size(), 8u);

      // Boxes in the track's own space, which turns with the track.
      const Matrix4x4 toTrack = root->worldToLocalMatrix();
      const double length = path->length();
      std::vector<Vector3> samples;
      for (double d = 0.0; d <= length; d += 0.5)
        samples.push_back(Matrix::MultiplyPoint3x4(toTrack, path->Evaluate(d / length).position));
      for (const MeshRenderer* r : renderers) {
        // Read from right to left: the mesh's own bounds go to world space, then into the track's
        // space, where the samples are.
        const Bounds box = Meshes::Get(r->mesh)->bounds().Transformed(
            toTrack * r->transform()->localToWorldMatrix());
        for (const Vector3& p : samples) {
          // The distance from a point to a box: per axis the part beyond the half size, or zero
          // within it. With half size 2 and a point 12 along x from the centre, that is 10, which
          // passes; a point inside gives 0.
          const Vector3 outside = glm::max(glm::abs(p - box.center) - box.extents, Vector3(0.f));
          ASSERT_GE(Vec3::Magnitude(outside), 8.f)
              << r->gameObject()->name() << " at " << box.center.x << ", " << box.center.y << ", "
              << box.center.z;
        }
      }
      // The track is destroyed and a frame run before the next one, so tracks do not pile up over
      // the loop.
      Object::Destroy(root->gameObject());
      Frames(1);
    }
  }
}

TEST_F(SceneryTest, TheLayoutFollowsTheSeedAloneAndLeavesTheGameRandomAlone) {
  const json data = json::parse(R"({"points": [[0, 10, 0], [10, 12, 120], [-5, 14, 260]]})");
  // Every call makes a new track in the same place, so world centres can be compared. Earlier
  // tracks stay, but only the new root is searched.
  auto layout = [&](const std::string& kind, std::uint64_t seed) {
    std::vector<Vector3> places;
    for (const MeshRenderer* r : Renderers(Build(kind, Track(data), seed)))
      places.push_back(r->bounds().center);
    return places;
  };
  for (const char* kind : {"sea", "underwater", "sky"}) {
    SCOPED_TRACE(kind);
    Random::InitState(77);
    // The first number after seeding with 77 is the reference. After seeding again and building,
    // the next number must be the same; a single draw by the scenery would shift it.
    const std::uint64_t before = Random::Next();
    Random::InitState(77);
    const auto first = layout(kind, 5);
    EXPECT_EQ(Random::Next(), before);
    // By now the game's sequence has moved on, so an equal layout also shows that it does not
    // depend on that state.
    EXPECT_EQ(layout(kind, 5), first);
    EXPECT_NE(layout(kind, 6), first);
  }
  EXPECT_NE(Scenery::SeedOf("Missile track 1"), Scenery::SeedOf("Missile track 2"));
}

TEST_F(SceneryTest, NoKindBuildsNothingAndAnUnknownKindIsReported) {
  const json data = json::parse(R"({"points": [[0, 10, 0], [0, 10, 300]]})");
  EXPECT_TRUE(Renderers(Build("", Track(data), 1)).empty());
  Log::StartCapture();
  EXPECT_TRUE(Renderers(Build("forest", Track(data), 1)).empty());
  EXPECT_TRUE(Log::CapturedContains("scenery: unknown kind 'forest'"));
  EXPECT_TRUE(Scenery::Knows("sea"));
  EXPECT_FALSE(Scenery::Knows("forest"));
}

}  // namespace
}  // namespace salvo
