/*
 * Builds a fixed scene from primitives: global fog and sky first, then the camera, the sea, a ship
 * assembled from parts, loose props and a bar. Place creates the mesh objects and Lit their
 * materials, which are shared wherever the same MaterialRef is passed twice. After Build, Turner
 * rotates the crate each frame and Reporter prints the renderer's counters once a second. The
 * camera must be posed before the bar is made, because the bar copies its rotation.
 */
#include "app/demos/RenderDemo.h"

#include "app/demos/DemoScenery.h"

#include <cstdio>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/Outline.h"
#include "engine/render/OutlineRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {

class Turner : public Component {
 public:
  float degreesPerSecond = 40.f;
  void Update() override {
    // Scaling by the frame time keeps the speed independent of the frame rate: at 40 degrees per
    // second a full turn takes 9 s.
    transform()->Rotate(Vector3(0, degreesPerSecond * Time::deltaTime(), 0));
  }
};

// Prints what the renderer built, once a second (what a headless run shows of the demo).
class Reporter : public Component {
 public:
  void Start() override { InvokeRepeating("Report", &Reporter::Report, 1.f, 1.f); }
  void Report() {
    const RenderStats& s = Renderer::stats();
    std::printf(
        "render demo: t=%.2f s, %d camera(s), %zu mesh draws in %zu batches, %zu draw calls\n",
        Time::time(), s.cameras, s.meshDraws, s.batches, s.drawCalls);
  }
};

// Each call makes a new material, so parts that should share one, such as hull and bow, must be
// given the same returned reference; a later change to it then shows on both.
MaterialRef Lit(Color color) {
  auto m = std::make_shared<Material>();
  m->name = "lit";
  m->color = color;
  return m;
}

// The pose is local to the parent. Without a parent it is the world pose, which is how the buoys,
// rock and crate use it.
GameObject* Place(const char* name, PrimitiveType type, const MaterialRef& material,
                  Vector3 position, Vector3 scale, Vector3 euler = Vector3(0.f),
                  Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalEulerAngles(euler);
  go->transform()->SetLocalScale(scale);
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Primitive(type);
  renderer->material = material;
  return go;
}

}  // namespace

void RenderDemo::Build() {
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(0.72f, 0.8f, 0.86f);
  RenderSettings::fogStartDistance = 40.f;
  // Fog ends at 240, well inside the camera's far plane of 600, so distant geometry fades out
  // before it could be clipped.
  RenderSettings::fogEndDistance = 240.f;
  DemoScenery::Sky(Color(0.78f, 0.85f, 0.9f), Color(0.16f, 0.38f, 0.72f));

  GameObject* cameraObject = GameObject::Create("camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Camera>()->farClipPlane = 600.f;
  cameraObject->transform()->SetPositionAndRotation(Vector3(-6.f, 9.f, -24.f),
                                                    Quaternion::Euler(14.f, 18.f, 0.f));
  cameraObject->AddComponent<Reporter>();
  // Works together with the Outline component that the bridge gets below.
  cameraObject->AddComponent<OutlineRenderer>();

  DemoScenery::Sea(600.f, 120);

  // A small grey ship: hull, wedge bow, bridge, funnel and a mast.
  const MaterialRef hull = Lit(Color(0.55f, 0.58f, 0.62f));
  const MaterialRef deck = Lit(Color(0.75f, 0.72f, 0.66f));
  const MaterialRef red = Lit(Color(0.8f, 0.2f, 0.15f));
  const MaterialRef dark = Lit(Color(0.2f, 0.22f, 0.25f));
  // An empty, unscaled parent carries the ship's pose. If the parts hung from the hull instead,
  // they would inherit its (3, 1.6, 10) scale.
  GameObject* ship = GameObject::Create("ship");
  ship->transform()->SetPositionAndRotation(Vector3(0.f, 0.6f, 0.f), Quaternion::Euler(0, -35, 0));
  Transform* s = ship->transform();
  Place("hull", PrimitiveType::kBox, hull, Vector3(0, 0, 0), Vector3(3, 1.6f, 10), {}, s);
  // The hull is 10 long and ends at z=5; the bow is 3 long and centred at 6.5, so it begins at 5
  // and the two meet.
  Place("bow", PrimitiveType::kWedge, hull, Vector3(0, 0, 6.5f), Vector3(3, 1.6f, 3), {}, s);
  GameObject* bridge = Place("bridge", PrimitiveType::kBevelledBox, deck, Vector3(0, 1.6f, -1),
                             Vector3(2.2f, 1.6f, 3), {}, s);
  bridge->AddComponent<Outline>();
  Place("funnel", PrimitiveType::kCylinder, red, Vector3(0, 2.6f, -3.5f), Vector3(1, 2, 1), {}, s);
  Place("mast", PrimitiveType::kCylinder, dark, Vector3(0, 3.6f, 0.5f), Vector3(0.15f, 3, 0.15f),
        {}, s);
  Place("radar", PrimitiveType::kSphere, deck, Vector3(0, 5.2f, 0.5f), Vector3(0.6f), {}, s);

  // Buoys and props around it.
  Place("buoy", PrimitiveType::kCone, red, Vector3(7, 1.f, 8), Vector3(1.2f, 2, 1.2f));
  Place("buoy", PrimitiveType::kCapsule, Lit(Color(0.95f, 0.8f, 0.2f)), Vector3(-2, 1.5f, 22),
        Vector3(1.f, 1.f, 1.f));
  Place("rock", PrimitiveType::kSphere, dark, Vector3(14, -1.f, 30), Vector3(9, 6, 8));
  GameObject* crate = Place("crate", PrimitiveType::kBevelledBox, Lit(Color(0.7f, 0.5f, 0.3f)),
                            Vector3(-4, 1.2f, -6), Vector3(1.5f));
  crate->AddComponent<Turner>();

  // A health bar above the ship, three quarters full, facing the camera.
  GameObject* bar = GameObject::Create("bar");
  // The rotation is copied once. It keeps facing the camera because nothing in this demo moves the
  // camera; a moving one would need it copied again.
  bar->transform()->SetPositionAndRotation(Vector3(0, 9.5f, 0),
                                           cameraObject->transform()->rotation());
  auto* sprite = bar->AddComponent<SpriteRenderer>();
  sprite->size = Vector2(6.f, 0.6f);
  sprite->material.shading = Shading::kUnlit;
  sprite->material.color = Color(0.3f, 0.9f, 0.35f, 0.9f);
  // Shows 0.75 of the 6 wide bar, so 4.5.
  sprite->material.fill = 0.75f;
}

}  // namespace salvo
