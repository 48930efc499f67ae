#include "content/ContentPrefabs.h"

#include "content/CampPrefabs.h"
#include "content/CampTerrain.h"
#include "content/ContentLoader.h"
#include "content/ContentShapes.h"
#include "content/GatePrefabs.h"
#include "content/MissilePrefabs.h"
#include "content/ShipPrefabs.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/Scenery.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/spline/SplineComputer.h"
#include "game/core/Level.h"
#include "game/core/Mission.h"
#include "game/ships/BattleshipBase.h"
#include "game/ships/BattleshipFire.h"
#include "game/strike/EndGamer.h"
#include "game/strike/_3DButtonListener.h"

namespace salvo {

namespace {
using nlohmann::json;

// Side of the square water surface under a mission, metres.
constexpr float kWaterSize = 2000.f;
// How far beyond the track's end the target stands, metres.
constexpr float kTargetDistance = 45.f;
// A camp's ground is at the water line, or this far below the track's end when that is
// lower (under water): the strike then looks down on the camp.
constexpr float kCampGroundBelowEnd = 8.f;

Vector3 Point(const json& p) {
  return Vector3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
}

// A camp mission's terrain, which the camp's placing moves to the track's end.
void BuildTerrain(Mission* mission, const json& terrain) {
  mission->terrainRef =
      CampTerrain::Build(terrain["kind"].get<std::string>(), mission->transform());
  if (terrain.contains("position"))
    mission->campLocalPosition = Point(terrain["position"]);
  if (terrain.contains("rotation"))
    mission->campLocalRotation = Point(terrain["rotation"]);
}

GameObject* BuildMission(const json& params) {
  GameObject* root = GameObject::Create("mission " + std::to_string(params["index"].get<int>()));
  auto* mission = root->AddComponent<Mission>();
  mission->missionType = static_cast<MissionType>(params["kindValue"].get<int>());
  const std::string environment = params["environment"];
  mission->envoType = environment == "Desert"   ? EnvironmentType::Desert
                      : environment == "Arctic" ? EnvironmentType::Arctic
                                                : EnvironmentType::Ocean;
  mission->EndGameHeader = params["endGameHeader"].get<std::string>();
  mission->waitForExtra = params["waitForExtra"].get<bool>();
  const json& sky = params["sky"];
  mission->missionSkybox =
      ContentShapes::MakeMaterial("sky", Color::FromHex(sky["horizon"].get<std::string>()),
                                  Shading::kSky, Color::FromHex(sky["zenith"].get<std::string>()));

  const json& water = params["water"];
  GameObject* waterObject = GameObject::Create("water", root->transform());
  waterObject->transform()->SetLocalPosition(Vector3(0.f, water["level"].get<float>(), 0.f));
  waterObject->transform()->SetLocalScale(Vector3(kWaterSize, 1.f, kWaterSize));
  auto* renderer = waterObject->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Primitive(PrimitiveType::kPlane);
  const Color waterColor = Color::FromHex(water["color"].get<std::string>());
  // Far water fades a little towards the horizon's colour.
  const Color horizon = Color::FromHex(sky["horizon"].get<std::string>());
  renderer->material = ContentShapes::MakeMaterial("water", waterColor, Shading::kWater,
                                                   Color::Lerp(waterColor, horizon, 0.3f));
  // The surface seen from below, drawn in underwater runs only.
  GameObject* underwater = GameObject::Create("underwater", waterObject->transform());
  auto* underwaterRenderer = underwater->AddComponent<MeshRenderer>();
  underwaterRenderer->mesh = renderer->mesh;
  underwaterRenderer->SetEnabled(false);
  mission->waterTransform = waterObject->transform();
  mission->waterRenderer = renderer;
  mission->underwaterRenderer = underwaterRenderer;
  mission->androidUnderwaterMaterial =
      ContentShapes::MakeMaterial("underwater water", waterColor, Shading::kUnderwaterWater,
                                  Color::Lerp(waterColor, horizon, 0.5f));
  if (params.contains("terrain"))
    BuildTerrain(mission, params["terrain"]);
  return root;
}

GameObject* BuildTrack(const json& params) {
  GameObject* root = GameObject::Create(params["name"].get<std::string>());
  auto* level = root->AddComponent<Level>();
  std::vector<SplinePoint> points;
  for (const json& p : params["points"])
    points.push_back(SplinePoint{Point(p)});
  auto* spline = GameObject::Create("spline", root->transform())->AddComponent<SplineComputer>();
  spline->SetPoints(points);
  level->spline = spline;
  GatePrefabs::BuildGates(ContentLoader::TrackGates(params), *spline, root->transform());
  Scenery::Build(params.value("scenery", ""), *spline, root->transform(),
                 Scenery::SeedOf(params["name"].get<std::string>()));
  // The target stands on the water beyond the track's end, side on to the player.
  const SplineSample last = spline->Evaluate(1.0);
  const Vector3 ahead = Vec3::Normalized(Vector3(last.forward.x, 0.f, last.forward.z));
  GameObject* end = GameObject::Create("end", root->transform());
  end->transform()->SetLocalPosition(Vector3(last.position.x, 0.f, last.position.z) +
                                     ahead * kTargetDistance);
  end->transform()->SetLocalRotation(
      Quaternion::LookRotation(Vec3::Cross(Vector3(0, 1, 0), ahead)));
  level->battleshipParent = end->transform();
  // Camps stand at the same place, on their ground (under the target's place, so whatever
  // keeps the target in sight keeps the camp too).
  GameObject* campEnd = GameObject::Create("campEnd", end->transform());
  campEnd->transform()->SetLocalPosition(
      Vector3(0.f, std::min(0.f, last.position.y - kCampGroundBelowEnd), 0.f));
  level->campFollowerEnd = campEnd->transform();
  return root;
}

// Placeholder pool copies: a visible shape of the effect's colour until the real effects come.
GameObject* BuildPlaceholder(const char* name, PrimitiveType shape, Vector3 scale,
                             const char* color) {
  return ContentShapes::Primitive(name, nullptr, shape,
                                  ContentShapes::MakeMaterial(name, color, Shading::kUnlit),
                                  Vector3(0.f), scale);
}

GameObject* BuildExplosion(const json&) {
  return BuildPlaceholder("explosion", PrimitiveType::kSphere, Vector3(2.f), "#ff8a1f");
}

GameObject* BuildGold(const json&) {
  return BuildPlaceholder("gold", PrimitiveType::kCylinder, Vector3(0.4f, 0.05f, 0.4f), "#ffd21f");
}

// The strike's markers on a struck point and on a weak point.
GameObject* BuildTargetMarker(const json&) {
  return BuildPlaceholder("target marker", PrimitiveType::kSphere, Vector3(0.6f), "#ff3b3b");
}

GameObject* BuildWeakMarker(const json&) {
  return BuildPlaceholder("weak marker", PrimitiveType::kSphere, Vector3(1.f), "#ffd21f");
}

struct Builder {
  const char* name;
  GameObject* (*build)(const json&);
};
constexpr Builder kBuilders[] = {
    {"content/mission", BuildMission},
    {"content/track", BuildTrack},
    {"content/target", ShipPrefabs::BuildTarget},
    {"content/camp", CampPrefabs::BuildCamp},
    {"fx/explosion", BuildExplosion},
    {"fx/gold", BuildGold},
    {"fx/target", BuildTargetMarker},
    {"fx/weakTarget", BuildWeakMarker},
    {"missile/clone", MissilePrefabs::BuildClone},
    {"missile/flying", MissilePrefabs::BuildFlying},
    {"fx/smallExplosion", MissilePrefabs::BuildSmallExplosion},
    {"fx/bigExplosion", MissilePrefabs::BuildBigExplosion},
    {"fx/bigExplosionWhite", MissilePrefabs::BuildBigExplosionWhite},
    {"ui/moneyIcon", MissilePrefabs::BuildMoneyIcon},
};
}  // namespace

void ContentPrefabs::RegisterAll() {
  for (const Builder& builder : kBuilders)
    Prefabs::Register(builder.name, builder.build);
}

bool ContentPrefabs::Builds(const std::string& name) {
  for (const Builder& builder : kBuilders)
    if (name == builder.name)
      return true;
  return false;
}

}  // namespace salvo
