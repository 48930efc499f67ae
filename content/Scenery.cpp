#include "content/Scenery.h"

#include "content/ContentShapes.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <memory>
#include <vector>

#include "engine/core/Fnv1a.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/spline/SplineComputer.h"

namespace salvo {

namespace {

constexpr std::string_view kKinds[] = {"sea", "underwater", "sky"};

// Nothing comes closer to the path than this, metres: the formation steers about 2.5 m to
// either side of it and the camera follows close behind.
constexpr float kPathClearance = 8.f;
// Spacing of the path samples the layout measures against, metres.
constexpr float kSampleSpacing = 1.f;

// splitmix64 over the seed: the scenery's own sequence, so building scenery never moves
// the game's random generator.
class SceneryRandom {
 public:
  explicit SceneryRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Uniform in [min, max).
  float Range(float min, float max) {
    const float unit = static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
    return min + (max - min) * unit;
  }
  // Uniform in [min, max], both included.
  int Int(int min, int max) {
    return min + static_cast<int>(Next() % static_cast<std::uint64_t>(max - min + 1));
  }
  float Sign() { return (Next() & 1u) != 0 ? 1.f : -1.f; }

 private:
  std::uint64_t state_;
};

// One thing of the scenery (an island, a cloud, a rock): primitives placed in its own
// space, checked against the path as a whole before any object is made.
struct Part {
  PrimitiveType shape;
  MaterialRef material;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

struct Thing {
  const char* name;
  Vector3 position{0.f};  // in the parent's space
  float yaw = 0.f;
  std::vector<Part> parts;

  void Add(PrimitiveType shape, const MaterialRef& material, const Vector3& at,
           const Vector3& scale, const Quaternion& rotation = Quaternion::Euler(0.f, 0.f, 0.f)) {
    parts.push_back({shape, material, at, rotation, scale});
  }
  Quaternion rotation() const { return Quaternion::Euler(0.f, yaw, 0.f); }
};

// The path seen from the parent, and the placing of scenery around it.
class Layout {
 public:
  Layout(const SplineComputer& path, Transform* parent, std::uint64_t seed)
      : parent_(parent), random_(seed) {
    length_ = static_cast<float>(path.length());
    const int count = std::max(2, static_cast<int>(length_ / kSampleSpacing) + 1);
    for (int i = 0; i < count; ++i) {
      const SplineSample s = path.Evaluate(static_cast<double>(i) / (count - 1));
      points_.push_back(parent->InverseTransformPoint(s.position));
    }
    lowest_ = highest_ = points_.front().y;
    for (const Vector3& p : points_) {
      lowest_ = std::min(lowest_, p.y);
      highest_ = std::max(highest_, p.y);
    }
  }

  SceneryRandom& random() { return random_; }
  float length() const { return length_; }
  float lowest() const { return lowest_; }
  float highest() const { return highest_; }

  // The point `along` metres down the path (it runs on straight before its start and past
  // its end), `side` metres to the right of it (left when negative), level, at the path's
  // height there.
  Vector3 Beside(float along, float side) const {
    const float step = length_ / static_cast<float>(points_.size() - 1);
    const std::size_t last = points_.size() - 1;
    Vector3 point, forward;
    if (along <= 0.f) {
      forward = Level(points_[1] - points_[0]);
      point = points_[0] + forward * along;
    } else if (along >= length_) {
      forward = Level(points_[last] - points_[last - 1]);
      point = points_[last] + forward * (along - length_);
    } else {
      const float index = along / step;
      const std::size_t k = std::min(static_cast<std::size_t>(index), last - 1);
      forward = Level(points_[k + 1] - points_[k]);
      point = Vec3::LerpUnclamped(points_[k], points_[k + 1], index - static_cast<float>(k));
    }
    const Vector3 right = Vec3::Cross(Vector3(0.f, 1.f, 0.f), forward);
    return point + right * side;
  }

  // Builds the thing when every part's box keeps clear of the path; returns whether it did.
  bool Place(const Thing& thing) {
    if (!Fits(thing))
      return false;
    Transform* under = parent_;
    if (thing.parts.size() > 1) {
      GameObject* group = GameObject::Create(thing.name, parent_);
      group->transform()->SetLocalPositionAndRotation(thing.position, thing.rotation());
      under = group->transform();
    }
    for (const Part& part : thing.parts) {
      GameObject* object = GameObject::Create(thing.name, under);
      if (under == parent_)
        object->transform()->SetLocalPositionAndRotation(
            thing.position + thing.rotation() * part.position, thing.rotation() * part.rotation);
      else
        object->transform()->SetLocalPositionAndRotation(part.position, part.rotation);
      object->transform()->SetLocalScale(part.scale);
      auto* renderer = object->AddComponent<MeshRenderer>();
      renderer->mesh = Meshes::Primitive(part.shape);
      renderer->material = part.material;
    }
    return true;
  }

  // A cloud: flattened puffs about `size` metres across each, side by side.
  Thing Cloud(const Vector3& position, float size, int puffs, const MaterialRef& material) {
    Thing cloud{
        .name = "cloud", .position = position, .yaw = random_.Range(0.f, 360.f), .parts = {}};
    for (int i = 0; i < puffs; ++i) {
      const Vector3 offset(random_.Range(-0.9f, 0.9f) * size, random_.Range(-0.1f, 0.2f) * size,
                           random_.Range(-0.4f, 0.4f) * size);
      const Vector3 scale(size * random_.Range(1.1f, 1.8f), size * random_.Range(0.4f, 0.6f),
                          size * random_.Range(0.9f, 1.3f));
      cloud.Add(PrimitiveType::kSphere, material, offset, scale);
    }
    return cloud;
  }

 private:
  static Vector3 Level(Vector3 direction) {
    direction.y = 0.f;
    const float magnitude = Vec3::Magnitude(direction);
    return magnitude > 1e-5f ? direction / magnitude : Vector3(0.f, 0.f, 1.f);
  }

  bool Fits(const Thing& thing) const {
    // Half the sample spacing: no point of the path is farther than that from a sample.
    const float limit = kPathClearance + 0.5f * kSampleSpacing;
    const Matrix4x4 root = Matrix::TRS(thing.position, thing.rotation(), Vector3(1.f));
    for (const Part& part : thing.parts) {
      const Bounds box =
          Meshes::Get(Meshes::Primitive(part.shape))
              ->bounds()
              .Transformed(root * Matrix::TRS(part.position, part.rotation, part.scale));
      for (const Vector3& p : points_) {
        const Vector3 outside = glm::max(glm::abs(p - box.center) - box.extents, Vector3(0.f));
        if (Vec3::SqrMagnitude(outside) < limit * limit)
          return false;
      }
    }
    return true;
  }

  Transform* parent_;
  SceneryRandom random_;
  std::vector<Vector3> points_;
  float length_ = 0.f;
  float lowest_ = 0.f, highest_ = 0.f;
};

MaterialRef MakeMaterial(const char* name, Color color, Color emission = Color::black(),
                         Shading shading = Shading::kLitFlat) {
  return ContentShapes::MakeMaterial(name, color, shading, Color::white(), emission);
}

// White with a glow of its own, so the shaded side stays light.
MaterialRef CloudMaterial() {
  return MakeMaterial("cloud", Color::white(), Color(0.36f, 0.37f, 0.4f));
}

// Attempts per thing before the layout gives up on it (a crowded stretch of path).
constexpr int kTries = 12;

// Places `count` things made by `make` (which draws its own position and shape), trying
// each a few times.
template <class Make>
void Scatter(Layout& layout, int count, Make make) {
  for (int placed = 0, tries = 0; placed < count && tries < count * kTries; ++tries)
    if (layout.Place(make()))
      ++placed;
}

// --- sea: islands on the water (local y 0) and clouds above ---

struct SeaMaterials {
  MaterialRef sand = MakeMaterial("sand", Color::FromHex("#e2cc8f"));
  MaterialRef grass = MakeMaterial("grass", Color::FromHex("#6a9c45"));
  MaterialRef rock = MakeMaterial("rock", Color::FromHex("#7b7166"));
  MaterialRef trunk = MakeMaterial("palm trunk", Color::FromHex("#8a6742"));
  MaterialRef frond = MakeMaterial("palm frond", Color::FromHex("#3f8a37"));
  MaterialRef cloud = CloudMaterial();
};

// A palm standing at `base` on the island: a leaning trunk and four drooping fronds.
void AddPalm(Thing& island, SceneryRandom& random, const Vector3& base, const SeaMaterials& m) {
  const Quaternion lean = Quaternion::Euler(random.Range(4.f, 14.f), random.Range(0.f, 360.f), 0.f);
  const float height = random.Range(4.f, 6.5f);
  island.Add(PrimitiveType::kCylinder, m.trunk, base + lean * Vector3(0.f, height * 0.5f, 0.f),
             Vector3(0.35f, height, 0.35f), lean);
  const float start = random.Range(0.f, 90.f);
  for (int i = 0; i < 4; ++i) {
    const float yaw = start + 90.f * static_cast<float>(i) + random.Range(-15.f, 15.f);
    const float radians = Mathf::kDeg2Rad * yaw;
    const Vector3 out(std::sin(radians) * 1.3f, height - 0.3f, std::cos(radians) * 1.3f);
    island.Add(PrimitiveType::kSphere, m.frond, base + lean * out, Vector3(0.7f, 0.18f, 3.f),
               lean * Quaternion::Euler(random.Range(18.f, 30.f), yaw, 0.f));
  }
}

Thing Island(SceneryRandom& random, const Vector3& position, const SeaMaterials& m) {
  Thing island{
      .name = "island", .position = position, .yaw = random.Range(0.f, 360.f), .parts = {}};
  const float radius = random.Range(6.f, 17.f);
  const float depth = radius * random.Range(0.7f, 1.f);
  island.Add(PrimitiveType::kSphere, m.sand, Vector3(0.f),
             Vector3(2.f * radius, radius * 0.35f, 2.f * depth));
  if (random.Int(0, 1) == 1)
    island.Add(PrimitiveType::kSphere, m.grass, Vector3(0.f, radius * 0.06f, 0.f),
               Vector3(1.3f * radius, radius * 0.34f, 1.2f * depth));
  // A rocky peak, sometimes with a low boulder beside it.
  const float peak = radius * random.Range(0.6f, 1.1f);
  island.Add(PrimitiveType::kCone, m.rock,
             Vector3(random.Range(-0.25f, 0.25f) * radius, peak * 0.45f,
                     random.Range(-0.2f, 0.2f) * depth),
             Vector3(0.75f * radius, peak, 0.65f * radius),
             Quaternion::Euler(0.f, random.Range(0.f, 360.f), 0.f));
  if (random.Int(0, 1) == 1)
    island.Add(PrimitiveType::kSphere, m.rock,
               Vector3(random.Range(-0.4f, 0.4f) * radius, radius * 0.1f,
                       random.Range(-0.3f, 0.3f) * depth),
               Vector3(0.5f * radius, 0.35f * radius, 0.45f * radius),
               Quaternion::Euler(0.f, random.Range(0.f, 360.f), 0.f));
  const int palms = radius > 8.f ? random.Int(1, 3) : random.Int(0, 1);
  for (int i = 0; i < palms; ++i) {
    const float angle = random.Range(0.f, 2.f * Mathf::kPi);
    const float out = random.Range(0.5f, 0.72f);
    AddPalm(island, random,
            Vector3(std::cos(angle) * radius * out, radius * 0.1f, std::sin(angle) * depth * out),
            m);
  }
  return island;
}

void BuildSea(Layout& layout) {
  SceneryRandom& random = layout.random();
  const SeaMaterials m;
  const float length = layout.length();
  // Islands to either side, and ahead past the path's end where the target waits.
  Scatter(layout, 12, [&] {
    Vector3 at = layout.Beside(random.Range(-30.f, length + 220.f),
                               random.Sign() * random.Range(22.f, 110.f));
    at.y = 0.f;
    return Island(random, at, m);
  });
  // Clouds above the run and far ahead towards the horizon.
  Scatter(layout, 26, [&] {
    Vector3 at = layout.Beside(random.Range(-20.f, length + 380.f),
                               random.Sign() * random.Range(10.f, 170.f));
    at.y = layout.highest() + random.Range(14.f, 48.f);
    return layout.Cloud(at, random.Range(6.f, 13.f), random.Int(3, 5), m.cloud);
  });
}

// --- underwater: a seabed below the path, rocks and kelp on it, light from the surface ---

// As wide as the mission's water surface, so the seabed's edge stays out of sight.
constexpr float kSeabedSize = 2000.f;

void BuildUnderwater(Layout& layout) {
  SceneryRandom& random = layout.random();
  const MaterialRef seabed = MakeMaterial("seabed", Color::FromHex("#7a7656"));
  const MaterialRef mound = MakeMaterial("sand mound", Color::FromHex("#7c7a55"));
  const MaterialRef rock = MakeMaterial("dark rock", Color::FromHex("#2b3236"));
  const MaterialRef kelp = MakeMaterial("kelp", Color::FromHex("#3a9443"));
  const MaterialRef fish = MakeMaterial("fish", Color::FromHex("#e0c75a"), Color(0.12f, 0.1f, 0.f));
  const MaterialRef shaft = MakeMaterial("light shaft", Color(0.86f, 1.f, 0.96f, 0.22f),
                                         Color::black(), Shading::kAlphaBlend);
  const float length = layout.length();
  const float floor = layout.lowest() - kPathClearance - 1.5f;
  auto onFloor = [&](float along, float side) {
    Vector3 at = layout.Beside(along, side);
    at.y = floor;
    return at;
  };

  Thing bed{.name = "seabed", .position = onFloor(length * 0.5f, 0.f), .yaw = 0.f, .parts = {}};
  bed.Add(PrimitiveType::kPlane, seabed, Vector3(0.f), Vector3(kSeabedSize, 1.f, kSeabedSize));
  layout.Place(bed);
  Scatter(layout, 14, [&] {
    Thing thing{.name = "sand mound",
                .position = onFloor(random.Range(-40.f, length + 120.f), random.Range(-90.f, 90.f)),
                .yaw = random.Range(0.f, 360.f),
                .parts = {}};
    thing.Add(PrimitiveType::kSphere, mound, Vector3(0.f),
              Vector3(random.Range(10.f, 26.f), random.Range(2.f, 4.f), random.Range(10.f, 26.f)));
    return thing;
  });
  Scatter(layout, 28, [&] {
    Thing thing{.name = "rock",
                .position = onFloor(random.Range(-20.f, length + 80.f),
                                    random.Sign() * random.Range(9.f, 40.f)),
                .yaw = random.Range(0.f, 360.f),
                .parts = {}};
    const float size = random.Range(1.5f, 5.5f);
    const PrimitiveType shape =
        random.Int(0, 2) == 0 ? PrimitiveType::kCone : PrimitiveType::kSphere;
    thing.Add(shape, rock, Vector3(0.f, size * 0.3f, 0.f),
              Vector3(size * random.Range(0.9f, 1.4f), size, size * random.Range(0.8f, 1.2f)),
              Quaternion::Euler(random.Range(-10.f, 10.f), 0.f, 0.f));
    return thing;
  });
  // Kelp grows in patches of tall thin stalks (a capsule is 2 m tall at scale 1).
  for (int patch = 0; patch < 16; ++patch) {
    const Vector3 centre =
        onFloor(random.Range(-10.f, length + 60.f), random.Sign() * random.Range(10.f, 32.f));
    const int stalks = random.Int(4, 8);
    for (int i = 0; i < stalks; ++i) {
      const float height = random.Range(6.f, 14.f);
      Thing stalk{
          .name = "kelp",
          .position = centre + Vector3(random.Range(-4.f, 4.f), 0.f, random.Range(-4.f, 4.f)),
          .yaw = 0.f,
          .parts = {}};
      stalk.Add(PrimitiveType::kCapsule, kelp, Vector3(0.f, height * 0.5f, 0.f),
                Vector3(0.7f, height * 0.5f, 0.7f),
                Quaternion::Euler(random.Range(-7.f, 7.f), 0.f, random.Range(-7.f, 7.f)));
      layout.Place(stalk);
    }
  }
  // Light shafts lean with the sun from the surface (local y 0) down to the seabed.
  Scatter(layout, 10, [&] {
    const float width = random.Range(3.f, 7.f);
    const float lean = random.Range(8.f, 16.f);
    const float height = -floor;
    Thing thing{.name = "light shaft",
                .position = onFloor(random.Range(0.f, length + 60.f),
                                    random.Sign() * random.Range(12.f, 36.f)),
                .yaw = 0.f,
                .parts = {}};
    thing.Add(PrimitiveType::kCylinder, shaft,
              Vector3(-std::tan(Mathf::kDeg2Rad * lean) * height * 0.5f, height * 0.5f, 0.f),
              Vector3(width, height / std::cos(Mathf::kDeg2Rad * lean), width),
              Quaternion::Euler(0.f, 0.f, lean));
    return thing;
  });
  // Small schools of fish beside the path.
  Scatter(layout, 5, [&] {
    Vector3 centre =
        layout.Beside(random.Range(20.f, length), random.Sign() * random.Range(12.f, 26.f));
    centre.y = std::min(centre.y + random.Range(-3.f, 3.f), -1.5f);
    Thing school{.name = "fish", .position = centre, .yaw = random.Range(0.f, 360.f), .parts = {}};
    for (int i = 0; i < 6; ++i)
      school.Add(PrimitiveType::kSphere, fish,
                 Vector3(random.Range(-2.f, 2.f), random.Range(-1.f, 1.f), random.Range(-2.f, 2.f)),
                 Vector3(0.22f, 0.3f, 0.8f));
    return school;
  });
}

// --- sky: cloud layers below and around a high path, cloud banks on the horizon ---

void BuildSky(Layout& layout) {
  SceneryRandom& random = layout.random();
  const MaterialRef cloud = CloudMaterial();
  const MaterialRef bank =
      MakeMaterial("cloud bank", Color::FromHex("#dfe8f2"), Color(0.5f, 0.52f, 0.55f));
  const float length = layout.length();
  const float low = layout.lowest();
  // The layer under the run: wide and thick, with gaps that show the sea far below.
  Scatter(layout, 55, [&] {
    Vector3 at = layout.Beside(random.Range(-40.f, length + 260.f), random.Range(-150.f, 150.f));
    at.y = low - random.Range(26.f, 50.f);
    return layout.Cloud(at, random.Range(16.f, 30.f), 3, cloud);
  });
  // Single clouds at the height of the run, to either side.
  Scatter(layout, 12, [&] {
    Vector3 at =
        layout.Beside(random.Range(0.f, length + 200.f), random.Sign() * random.Range(20.f, 140.f));
    at.y += random.Range(-15.f, 25.f);
    return layout.Cloud(at, random.Range(5.f, 11.f), 3, cloud);
  });
  // A ring of long, flat banks far out, broadside to the run, where sky meets cloud.
  const Vector3 centre = layout.Beside(length * 0.5f, 0.f);
  constexpr int kBanks = 16;
  for (int i = 0; i < kBanks; ++i) {
    const float angle = 360.f * static_cast<float>(i) / kBanks + random.Range(-6.f, 6.f);
    const float radians = Mathf::kDeg2Rad * angle;
    const float distance = random.Range(650.f, 780.f);
    Thing thing{
        .name = "cloud bank",
        .position = Vector3(centre.x + std::sin(radians) * distance, low - random.Range(20.f, 45.f),
                            centre.z + std::cos(radians) * distance),
        .yaw = angle + 90.f,
        .parts = {}};
    thing.Add(
        PrimitiveType::kSphere, bank, Vector3(0.f),
        Vector3(random.Range(60.f, 90.f), random.Range(14.f, 26.f), random.Range(260.f, 340.f)));
    layout.Place(thing);
  }
}

}  // namespace

bool Scenery::Knows(std::string_view kind) {
  return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds);
}

std::string Scenery::KindNames() {
  std::string names;
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    if (i > 0)
      names += i + 1 == std::size(kKinds) ? " or " : ", ";
    names += kKinds[i];
  }
  return names;
}

std::uint64_t Scenery::SeedOf(std::string_view name) {
  return Fnv1a(name);
}

void Scenery::Build(const std::string& kind, const SplineComputer& path, Transform* parent,
                    std::uint64_t seed) {
  if (kind.empty())
    return;
  Layout layout(path, parent, seed);
  if (kind == "sea")
    BuildSea(layout);
  else if (kind == "underwater")
    BuildUnderwater(layout);
  else if (kind == "sky")
    BuildSky(layout);
  else
    LogError("scenery: unknown kind '" + kind + "'");
}

}  // namespace salvo
