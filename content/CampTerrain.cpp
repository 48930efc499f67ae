/*
 * Builds the scenery round a camp from primitive shapes under one new root object: a flat yard, a
 * broad flattened sphere beneath it, and smaller shapes scattered about. A kind string selects a
 * row of kKinds, whose function adds the shapes to the root. Positions and sizes come from loop
 * indices and constants, not random numbers, so a kind gets the same layout on each build. Build
 * reports nothing for an unknown kind, so a caller that must refuse one asks Knows first.
 */
#include "content/CampTerrain.h"

#include <cmath>

#include "content/ContentShapes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace salvo {

namespace {

// The flat yard under the camp: centre and size on x and z, metres.
constexpr float kYardX = -10.f;
// The y stays 0 because Yard takes its depth from the caller. Centred on kYardX, the yard covers x
// -45 to 25 and z -55 to 55.
const Vector3 kYardSize(70.f, 0.f, 110.f);
// Things scattered round the yard stand on a ring of these radii (metres) about its
// centre, spread by the golden angle so they never bunch up.
constexpr float kGoldenAngle = 2.39996f;  // radians

// The index sets both angle and radius, so places spiral outwards; x is squeezed to 0.8, making
// the ring an ellipse. For i 0, inner 62, outer 90 and count 14, r is 62 + 28 * 0.5 / 14 = 63,
// giving x 40.4, z 0. Callers may start at a later index to turn the pattern, which also moves it
// outwards: an index of count or more lands beyond outer.
Vector3 OnRing(int i, float inner, float outer, int count) {
  const float angle = static_cast<float>(i) * kGoldenAngle;
  const float r = inner + (outer - inner) * (static_cast<float>(i) + 0.5f) / count;
  return Vector3(kYardX + std::cos(angle) * r * 0.8f, 0.f, std::sin(angle) * r);
}

// Centring the box half its depth down keeps its top at y 0 whatever the depth.
void Yard(Transform* root, const char* color, float depth) {
  ContentShapes::Primitive(
      "yard", root, PrimitiveType::kBox, ContentShapes::MakeMaterial("yard", color),
      Vector3(kYardX, -depth * 0.5f, 0.f), Vector3(kYardSize.x, depth, kYardSize.z));
}

void Shore(Transform* root) {
  const MaterialRef sand = ContentShapes::MakeMaterial("beach sand", "#e2cc8f");
  const MaterialRef dune = ContentShapes::MakeMaterial("dune sand", "#d8bd7e");
  const MaterialRef rock = ContentShapes::MakeMaterial("shore rock", "#8a7d6c");
  const MaterialRef trunk = ContentShapes::MakeMaterial("palm trunk", "#8a6742");
  const MaterialRef frond = ContentShapes::MakeMaterial("palm frond", "#3f8a37");
  const MaterialRef scrub = ContentShapes::MakeMaterial("scrub", "#7d8f45");
  // The beach dome peaks at -2.7 + 5 / 2 = -0.2, just under the yard's top, so sand does not show
  // through it.
  Yard(root, "#cdb078", 2.5f);
  // The island: a wide flat dome whose rim runs under the water (2 m down) towards the
  // player, and dunes behind the yard.
  ContentShapes::Primitive("beach", root, PrimitiveType::kSphere, sand, Vector3(-15.f, -2.7f, 0.f),
                           Vector3(160.f, 5.f, 230.f));
  for (int i = 0; i < 3; ++i)
    ContentShapes::Primitive("dune", root, PrimitiveType::kSphere, dune,
                             Vector3(-62.f - 6.f * i, -1.f, -45.f + 45.f * i),
                             Vector3(40.f, 12.f + 3.f * i, 50.f));
  for (int i = 0; i < 14; ++i) {
    const Vector3 at = OnRing(i, 62.f, 90.f, 14);
    const float s = 2.f + static_cast<float>(i % 4);
    ContentShapes::Primitive("rock", root, PrimitiveType::kSphere, rock,
                             at - Vector3(0.f, 0.6f, 0.f), Vector3(s * 1.4f, s, s * 1.1f));
  }
  for (int i = 0; i < 9; ++i) {
    const Vector3 at = OnRing(i + 3, 64.f, 80.f, 9) - Vector3(0.f, 0.5f, 0.f);
    const float h = 6.f + static_cast<float>(i % 3) * 1.5f;
    const float lean = (i % 2 == 0 ? 1.f : -1.f) * 8.f;
    ContentShapes::Primitive("palm trunk", root, PrimitiveType::kCylinder, trunk,
                             at + Vector3(0.f, h * 0.5f, 0.f), Vector3(0.5f, h, 0.5f),
                             Vector3(lean, 0.f, 0.f));
    ContentShapes::Primitive("palm frond", root, PrimitiveType::kSphere, frond,
                             at + Vector3(0.f, h, std::sin(lean * 0.01745f) * -h * 0.5f),
                             Vector3(5.f, 1.2f, 5.f));
  }
  for (int i = 0; i < 10; ++i)
    ContentShapes::Primitive("scrub", root, PrimitiveType::kSphere, scrub,
                             OnRing(i + 7, 42.f, 60.f, 10), Vector3(3.f, 1.4f, 3.f));
}

void Seabed(Transform* root) {
  const MaterialRef silt = ContentShapes::MakeMaterial("silt", "#7a7656");
  const MaterialRef rock = ContentShapes::MakeMaterial("dark rock", "#2b3236");
  const MaterialRef kelp = ContentShapes::MakeMaterial("kelp", "#3a9443");
  Yard(root, "#8d8663", 18.f);
  // The plateau's flanks fall away to the sea floor far below the yard.
  ContentShapes::Primitive("plateau", root, PrimitiveType::kSphere, silt,
                           Vector3(-10.f, -9.2f, 0.f), Vector3(150.f, 18.f, 210.f));
  for (int i = 0; i < 16; ++i) {
    const Vector3 at = OnRing(i, 58.f, 85.f, 16);
    // Larger rocks sink deeper: tops lie at 0.2 * s - 2, from -1.4 for s 3 to -0.6 for s 7, below
    // the yard's level.
    const float s = 3.f + static_cast<float>(i % 5);
    ContentShapes::Primitive("rock", root, PrimitiveType::kSphere, rock,
                             at - Vector3(0.f, 2.f + 0.3f * s, 0.f), Vector3(s * 1.3f, s, s));
  }
  for (int i = 0; i < 18; ++i) {
    const Vector3 at = OnRing(i + 5, 50.f, 75.f, 18);
    const float h = 4.f + static_cast<float>(i % 4) * 1.5f;
    ContentShapes::Primitive("kelp", root, PrimitiveType::kBox, kelp,
                             at + Vector3(0.f, h * 0.5f - 1.5f, 0.f), Vector3(0.4f, h, 0.4f),
                             Vector3(static_cast<float>(i % 3) * 5.f - 5.f, 0.f, 0.f));
  }
}

struct Kind {
  std::string_view name;
  void (*build)(Transform*);
};
constexpr Kind kKinds[] = {{"shore", Shore}, {"seabed", Seabed}};

}  // namespace

bool CampTerrain::Knows(std::string_view kind) {
  for (const Kind& k : kKinds)
    if (k.name == kind)
      return true;
  return false;
}

// Written by hand, so it must change together with kKinds.
std::string CampTerrain::KindNames() {
  return "shore or seabed";
}

// An unknown kind still yields a root, but an empty one.
Transform* CampTerrain::Build(std::string_view kind, Transform* parent) {
  Transform* root = GameObject::Create("terrain", parent)->transform();
  for (const Kind& k : kKinds)
    if (k.name == kind)
      k.build(root);
  return root;
}

}  // namespace salvo
