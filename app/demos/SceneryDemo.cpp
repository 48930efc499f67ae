/*
 * Cycles through three stages, each a track with its own water, scenery, sky and fog, while a
 * marker and a camera fly along the track's spline. Build loads the content, creates a root object
 * and a path per stage, then hands the list to a Director component, which does the rest in its
 * Update. The frame count alone gives the stage and the distance along the path; the only state
 * kept between frames is the index last shown. When the stage changes, Show switches the roots and
 * overwrites the RenderSettings that all stages share.
 */
#include "app/demos/SceneryDemo.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "content/Content.h"
#include "content/ContentLoader.h"
#include "content/Scenery.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/spline/SplineComputer.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {

// Paced by frames, not seconds, so a screenshot after N frames shows the same picture in a
// window as headless.
constexpr int kFramesPerStage = 240;
// Turns frames into nominal seconds; the real frame rate plays no part. A stage of 240 frames
// counts as 4 s, in which the marker covers 48 m.
constexpr float kFramesPerSecond = 60.f;
constexpr float kSpeed = 12.f;         // metres per second, the formation's
constexpr float kCameraBehind = 14.f;  // metres
// Larger than kCameraBehind, so the camera's sample starts 20 - 14 = 6 m into the path and not
// before its beginning.
constexpr float kStartAt = 20.f;       // metres along the path where each stage begins

MaterialRef MakeMaterial(const char* name, Shading shading, Color color,
                         Color secondary = Color::white()) {
  auto material = std::make_shared<Material>();
  material->name = name;
  material->shading = shading;
  material->color = color;
  material->secondaryColor = secondary;
  return material;
}

// The root and path stay null until Build's loop creates them; both must be set before the list
// reaches the Director, which uses them unchecked.
struct Stage {
  LevelType type;
  bool underwater;
  MaterialRef sky;
  Color fog;
  float fogStart, fogEnd;
  Color ambient;
  GameObject* root = nullptr;
  SplineComputer* path = nullptr;
};

class Director : public Component {
 public:
  std::vector<Stage> stages;
  Transform* eye = nullptr;
  Transform* marker = nullptr;
  // No stage has index -1, so the first Update calls Show, which also hides the roots of the other
  // stages.
  int shown = -1;

  void Update() override {
    const auto frame = static_cast<int>(Time::frameCount());
    // Blocks of 240 frames, wrapped over the stages: with three of them, frame 500 gives 500 / 240
    // = 2, the third stage, and frame 720 returns to the first. The list must not be empty, or the
    // remainder would divide by zero.
    const int index = (frame / kFramesPerStage) % static_cast<int>(stages.size());
    if (index != shown)
      Show(index);
    const Stage& stage = stages[static_cast<std::size_t>(index)];
    const double length = stage.path->length();
    // At frame 500 the remainder is 20, so this is 20 + 12 * 20 / 60 = 24 m. Over a whole stage it
    // runs from 20 m to 67.8 m.
    const float along =
        kStartAt + kSpeed * static_cast<float>(frame % kFramesPerStage) / kFramesPerSecond;
    // Evaluate is given a fraction of the path, so metres are divided by the length, which must
    // not be zero. The sample ahead reaches 97.8 m in a stage's last frame; on a shorter path its
    // fraction exceeds 1.
    const SplineSample here = stage.path->Evaluate(along / length);
    const SplineSample behind = stage.path->Evaluate((along - kCameraBehind) / length);
    const SplineSample ahead = stage.path->Evaluate((along + 30.f) / length);
    marker->SetPositionAndRotation(here.position, here.rotation());
    eye->SetPosition(behind.position + Vector3(0.f, 3.f, 0.f));
    // The aim is taken from where the camera stands, so its position has to be set first.
    eye->LookAt(ahead.position);
  }

  void Show(int index) {
    shown = index;
    // Sets every root, so the result does not depend on which stage was shown before.
    for (std::size_t i = 0; i < stages.size(); ++i)
      stages[i].root->SetActive(static_cast<int>(i) == index);
    const Stage& stage = stages[static_cast<std::size_t>(index)];
    // These settings are global: one left out here would carry over from the previous stage.
    RenderSettings::skybox = stage.sky;
    RenderSettings::fog = true;
    RenderSettings::fogColor = stage.fog;
    RenderSettings::fogStartDistance = stage.fogStart;
    RenderSettings::fogEndDistance = stage.fogEnd;
    RenderSettings::ambientLight = stage.ambient;
    std::printf("scenery demo: frame %lld, %s\n", static_cast<long long>(Time::frameCount()),
                ToString(stage.type).c_str());
  }
};

// The water surface of a mission: waves seen from above, or the surface seen from below.
void Water(Transform* parent, bool underwater) {
  PrimitiveDef def;
  def.subdivisions = 120;
  GameObject* water = GameObject::Create("water", parent);
  water->transform()->SetLocalScale(Vector3(2000.f, 1.f, 2000.f));
  auto* renderer = water->AddComponent<MeshRenderer>();
  // The mesh is registered under a name and shared: the first stage finds none and adds the plane,
  // the later ones reuse it.
  renderer->mesh = Meshes::Find("scenery demo water");
  if (renderer->mesh == MeshId{})
    renderer->mesh =
        Meshes::Add(Primitives::Create(PrimitiveType::kPlane, def), "scenery demo water");
  renderer->material =
      underwater
          ? MakeMaterial("underwater water", Shading::kUnderwaterWater, Color::FromHex("#2a8a8c"))
          : MakeMaterial("water", Shading::kWater, Color::FromHex("#1f5f9a"),
                         Color::FromHex("#0a2a52"));
}

}  // namespace

void SceneryDemo::Build() {
  ContentCatalog catalog;
  if (auto error = ContentLoader::Load(Content::DefaultDataDir(), catalog)) {
    std::printf("scenery demo: %s\n", error->c_str());
    return;
  }
  std::vector<Stage> stages = {
      {.type = LevelType::Missile,
       .underwater = false,
       .sky =
           MakeMaterial("sky", Shading::kSky, Color::FromHex("#cfe3f2"), Color::FromHex("#4f8fd0")),
       .fog = Color::FromHex("#c4dbec"),
       .fogStart = 150.f,
       .fogEnd = 900.f,
       .ambient = Color(0.38f, 0.42f, 0.5f)},
      {.type = LevelType::Torpido,
       .underwater = true,
       .sky =
           MakeMaterial("sky", Shading::kSky, Color::FromHex("#23808a"), Color::FromHex("#23808a")),
       .fog = Color::FromHex("#23808a"),
       .fogStart = 10.f,
       .fogEnd = 170.f,
       .ambient = Color(0.3f, 0.45f, 0.5f)},
      {.type = LevelType::Atmospheric,
       .underwater = false,
       .sky =
           MakeMaterial("sky", Shading::kSky, Color::FromHex("#e6eff8"), Color::FromHex("#6fa6dc")),
       .fog = Color::FromHex("#dde8f3"),
       .fogStart = 120.f,
       .fogEnd = 900.f,
       .ambient = Color(0.45f, 0.48f, 0.55f)},
  };
  for (Stage& stage : stages) {
    // The level type doubles as the index into the catalog's tracks, and front() needs at least
    // one track of that type.
    const nlohmann::json& track =
        *catalog.tracks[static_cast<std::size_t>(stage.type)].front().params;
    stage.root = GameObject::Create(track["name"].get<std::string>());
    std::vector<SplinePoint> points;
    for (const nlohmann::json& p : track["points"])
      points.push_back(
          SplinePoint{Vector3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>())});
    stage.path =
        GameObject::Create("path", stage.root->transform())->AddComponent<SplineComputer>();
    stage.path->SetPoints(points);
    Water(stage.root->transform(), stage.underwater);
    // The seed comes from the track's name, not from the run's random generator.
    Scenery::Build(track.value("scenery", ""), *stage.path, stage.root->transform(),
                   Scenery::SeedOf(track["name"].get<std::string>()));
  }

  GameObject* marker = GameObject::Create("formation");
  GameObject* body = GameObject::Create("body", marker->transform());
  body->transform()->SetLocalScale(Vector3(0.6f, 0.6f, 1.8f));
  auto* renderer = body->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Primitive(PrimitiveType::kCapsule);
  renderer->material = MakeMaterial("formation", Shading::kLitFlat, Color::FromHex("#ff7a1f"));
  body->transform()->SetLocalEulerAngles(Vector3(90.f, 0.f, 0.f));

  GameObject* eye = GameObject::Create("camera");
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<Camera>();
  camera->farClipPlane = 600.f;
  camera->nearClipPlane = 0.5f;

  auto* director = GameObject::Create("director")->AddComponent<Director>();
  // Moved only now, once the loop has filled in each stage's root and path.
  director->stages = std::move(stages);
  director->eye = eye->transform();
  director->marker = marker->transform();
}

}  // namespace salvo
