/*
 * Places two ships made of many boxes so that one stands behind the other, and gives each root
 * object a single outline. Two small components then vary the result: Flasher rewrites the front
 * outline's colour every frame, and StrategySwitcher toggles how the camera's OutlineRenderer
 * draws. Both look up their partner with GetComponent, so they must sit on the same object as the
 * outline or the outline renderer. The report reads its counts from the last rendered frame.
 */
#include "app/demos/OutlineDemo.h"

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
#include "engine/time/Time.h"

namespace salvo {
namespace {

// Shared by the marker's layer and the front outline's mask; the two must agree for the marker to
// stay out.
constexpr int kMarkerLayer = 9;

// Red for 0.2 s at the start of every second, then the outline's own colour again.
class Flasher : public Component {
 public:
  Color ownColor;
  // Saved before the first Update can write red; read any later, the flash colour could be kept as
  // the ship's own.
  void Start() override { ownColor = GetComponent<Outline>()->outlineColor; }
  void Update() override {
    // Casting to an integer drops the whole seconds: at 7.15 s the phase is 0.15 and the outline
    // is red, at 7.35 s it is 0.35 and the own colour is back.
    const double phase = Time::time() - static_cast<double>(static_cast<long long>(Time::time()));
    GetComponent<Outline>()->outlineColor = phase < 0.2 ? Color::red() : ownColor;
  }
};

// Switches the camera's strategy every 2 s and prints it with the outline batches.
class StrategySwitcher : public Component {
 public:
  void Start() override {
    // The first switch comes after two seconds, so the strategy set at the start is seen for as
    // long as the later ones.
    InvokeRepeating("Switch", &StrategySwitcher::Switch, 2.f, 2.f);
    InvokeRepeating("Report", &StrategySwitcher::Report, 1.f, 1.f);
  }
  void Switch() {
    auto* outliner = GetComponent<OutlineRenderer>();
    outliner->renderingStrategy = outliner->renderingStrategy == OutlineRenderingStrategy::kDefault
                                      ? OutlineRenderingStrategy::kPerObject
                                      : OutlineRenderingStrategy::kDefault;
  }
  void Report() {
    const auto frame = Renderer::lastFrame();
    // With no rendered frame there is no first entry to read, so the report is left out.
    if (frame.empty())
      return;
    const bool perObject =
        GetComponent<OutlineRenderer>()->renderingStrategy == OutlineRenderingStrategy::kPerObject;
    std::printf("outline demo: t=%.2f s, %s strategy, %zu mesh draws, %zu outline batches\n",
                Time::time(), perObject ? "per-object" : "default", frame[0].list->meshes.size(),
                frame[0].queue->outlines.size());
  }
};

MaterialRef Lit(Color color) {
  auto m = std::make_shared<Material>();
  m->name = "lit";
  m->color = color;
  return m;
}

// Position and size are local to the parent, so a ship is laid out once around its own origin and
// then placed and turned as a whole.
void Box(Transform* parent, const MaterialRef& material, Vector3 position, Vector3 size) {
  GameObject* go = GameObject::Create("fragment", parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalScale(size);
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Primitive(PrimitiveType::kBox);
  renderer->material = material;
}

// A hull of 1 m boxes (length × 3 wide × 2 high) with a bridge block and a funnel, the way
// warship content is built: every box its own renderer under the ship.
GameObject* Ship(const char* name, Vector3 at, float yaw, int length, Color paint) {
  GameObject* ship = GameObject::Create(name);
  ship->transform()->SetPositionAndRotation(at, Quaternion::Euler(0.f, yaw, 0.f));
  Transform* s = ship->transform();
  // One material serves the whole hull; the boxes share it through the reference instead of
  // getting copies.
  const MaterialRef hull = Lit(paint);
  const MaterialRef deck = Lit(Color(0.72f, 0.7f, 0.64f));
  // Centres the hull on the ship's origin. For length 20, half is 10 and the box centres run from
  // -9.5 to 9.5 along z, giving 20 × 3 × 2 = 120 boxes.
  const float half = static_cast<float>(length) * 0.5f;
  for (int z = 0; z < length; ++z)
    for (int x = -1; x <= 1; ++x)
      for (int y = 0; y < 2; ++y)
        Box(s, hull, Vector3(static_cast<float>(x), static_cast<float>(y), z - half + 0.5f),
            Vector3(1.f));
  // Eight boxes, each 2 m wide, in two layers. The hull's top is at 1.5, which is where the lower
  // layer, centred at 2, begins.
  for (int z = -2; z <= 1; ++z)
    for (int y = 2; y < 4; ++y)
      Box(s, deck, Vector3(0.f, static_cast<float>(y), static_cast<float>(z)),
          Vector3(2.f, 1.f, 1.f));
  Box(s, Lit(Color(0.8f, 0.2f, 0.15f)), Vector3(0.f, 4.5f, -3.f), Vector3(0.8f, 2.f, 0.8f));
  return ship;
}

}  // namespace

void OutlineDemo::Build() {
  DemoScenery::Sky(Color(0.78f, 0.85f, 0.9f), Color(0.16f, 0.38f, 0.72f));

  GameObject* cameraObject = GameObject::Create("camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Camera>()->farClipPlane = 500.f;
  // Seen from here the front ship, at z 1, overlaps the one at z 12, which is what makes the two
  // strategies look different.
  cameraObject->transform()->SetPosition(Vector3(-14.f, 22.f, -22.f));
  cameraObject->transform()->LookAt(Vector3(2.f, 0.f, 7.f));
  cameraObject->AddComponent<OutlineRenderer>();
  cameraObject->AddComponent<StrategySwitcher>();

  DemoScenery::Sea(400.f, 80);

  GameObject* back =
      Ship("back ship", Vector3(4.f, -0.6f, 12.f), -65.f, 24, Color(0.5f, 0.53f, 0.58f));
  auto* backOutline = back->AddComponent<Outline>();
  backOutline->outlineColor = Color::white();
  backOutline->outlineWidth = 3.f;

  GameObject* front =
      Ship("front ship", Vector3(0.f, -0.6f, 1.f), 25.f, 20, Color(0.45f, 0.5f, 0.46f));
  auto* frontOutline = front->AddComponent<Outline>();
  // Sets every bit except bit 9. The marker is a child of this ship, so its layer is what keeps it
  // out of the outline.
  frontOutline->layerMask = ~(1u << kMarkerLayer);
  // Needs the Outline added just above, which its Start reads.
  front->AddComponent<Flasher>();
  // A marker over the bow, not part of the ship's shape.
  GameObject* marker = GameObject::Create("marker", front->transform());
  marker->SetLayer(kMarkerLayer);
  // Local to the ship: 8 m forward lies within the hull's 10 m half length, and height 3 is clear
  // of its top at 1.5.
  marker->transform()->SetLocalPosition(Vector3(0.f, 3.f, 8.f));
  auto* markerRenderer = marker->AddComponent<MeshRenderer>();
  markerRenderer->mesh = Meshes::Primitive(PrimitiveType::kSphere);
  markerRenderer->material = Lit(Color(1.f, 0.82f, 0.12f));

  // Not outlined: a buoy.
  GameObject* buoy = GameObject::Create("buoy");
  buoy->transform()->SetPosition(Vector3(-8.f, 0.6f, 4.f));
  buoy->transform()->SetLocalScale(Vector3(1.2f, 2.f, 1.2f));
  auto* buoyRenderer = buoy->AddComponent<MeshRenderer>();
  buoyRenderer->mesh = Meshes::Primitive(PrimitiveType::kCone);
  buoyRenderer->material = Lit(Color(0.8f, 0.2f, 0.15f));
}

}  // namespace salvo
