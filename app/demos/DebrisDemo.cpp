#include "app/demos/DebrisDemo.h"

#include "app/demos/DemoScenery.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/fx/DebrisEmitter.h"
#include "engine/fx/DustEmitter.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {

MaterialRef Lit(const char* name, Color color) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->color = color;
  return m;
}

// A broken-off box: thrown up and out, turning, falling until it is well under the sea.
class Thrown : public Component {
 public:
  Vector3 velocity{0.f};
  Vector3 spinDegrees{0.f};  // per second

  void Update() override {
    const float dt = Time::deltaTime();
    velocity.y -= 9.81f * 2.f * dt;
    transform()->SetPosition(transform()->position() + velocity * dt);
    transform()->SetRotation(Quaternion::Euler(spinDegrees * dt) * transform()->rotation());
    if (transform()->position().y < -30.f)
      Object::Destroy(gameObject());
  }
};

// Breaks one box off every 1.2 s, from the top of the block down, and reports each second.
class Breaker : public Component {
 public:
  std::vector<GameObject*> boxes;  // in breaking order
  DebrisEmitter* debrisSource = nullptr;
  DustEmitter* dustSource = nullptr;

  void Start() override {
    InvokeRepeating("Break", &Breaker::Break, 0.5f, 1.2f);
    InvokeRepeating("Report", &Breaker::Report, 1.f, 1.f);
  }

  void Break() {
    if (next_ >= boxes.size())
      return;
    GameObject* box = boxes[next_++];
    auto* thrown = box->AddComponent<Thrown>();
    const float side = next_ % 2 == 0 ? 1.f : -1.f;
    thrown->velocity = Vector3(side * 2.5f, 5.f, -1.5f);
    thrown->spinDegrees = Vector3(120.f, 40.f, side * 200.f);
    auto* debris = box->AddComponent<DebrisEmitter>();
    debris->CopyFrom(*debrisSource);
    debris->debrisMaterial = box->GetComponent<MeshRenderer>()->material;
    debris->Emit();
    auto* dust = box->AddComponent<DustEmitter>();
    dust->CopyFrom(*dustSource);
    dust->Emit();
    bursts_.emplace_back(debris->burst());
    puffs_.emplace_back(dust->burst());
  }

  void Report() {
    int chips = 0, puffs = 0, live = 0;
    for (const Ref<ParticleSystem>& b : bursts_)
      if (b) {
        chips += b->particleCount();
        ++live;
      }
    for (const Ref<ParticleSystem>& p : puffs_)
      if (p) {
        puffs += p->particleCount();
        ++live;
      }
    std::printf(
        "debris demo: t=%.1f s, %zu boxes broken, %d chips and %d dust puffs in %d live "
        "bursts\n",
        Time::time(), next_, chips, puffs, live);
  }

 private:
  std::size_t next_ = 0;
  std::vector<Ref<ParticleSystem>> bursts_;
  std::vector<Ref<ParticleSystem>> puffs_;
};

}  // namespace

void DebrisDemo::Build() {
  DemoScenery::Sky(Color(0.8f, 0.86f, 0.9f), Color(0.2f, 0.42f, 0.74f));

  GameObject* cameraObject = GameObject::Create("camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Camera>()->farClipPlane = 400.f;
  cameraObject->transform()->SetPosition(Vector3(-6.f, 7.f, -12.f));
  cameraObject->transform()->LookAt(Vector3(0.f, 3.5f, 0.f));

  DemoScenery::Sea(300.f, 60);

  // A block of a ship's superstructure: grey hull boxes under pale upper boxes and a red
  // funnel, each box its own renderer, as fragments are.
  const MaterialRef paints[] = {Lit("hull", Color::FromHex("#6b7480")),
                                Lit("superstructure", Color::FromHex("#b3bbc4")),
                                Lit("funnel", Color::FromHex("#8a2c2c"))};
  GameObject* block = GameObject::Create("block");
  std::vector<GameObject*> boxes;
  for (int y = 3; y >= 0; --y)
    for (int x = -2; x <= 2; ++x)
      for (int z = 0; z < 2; ++z) {
        GameObject* box = GameObject::Create("box", block->transform());
        box->transform()->SetLocalPosition(Vector3(x * 1.2f, 0.6f + y * 1.2f, z * 1.2f));
        box->transform()->SetLocalScale(Vector3(1.15f));
        auto* renderer = box->AddComponent<MeshRenderer>();
        renderer->mesh = Meshes::Primitive(PrimitiveType::kBox);
        renderer->material = paints[y == 3 && x == 0 ? 2 : y >= 2 ? 1 : 0];
        boxes.push_back(box);
      }

  // The designer's sources: they never emit themselves, broken boxes copy them.
  GameObject* director = GameObject::Create("director");
  auto* breaker = director->AddComponent<Breaker>();
  breaker->debrisSource = director->AddComponent<DebrisEmitter>();
  breaker->dustSource = director->AddComponent<DustEmitter>();
  // Top row first, from the middle outwards, then the next row down.
  for (std::size_t row = 0; row < boxes.size(); row += 10)
    for (int i : {4, 5, 2, 7, 0, 9, 3, 6, 1, 8})
      breaker->boxes.push_back(boxes[row + static_cast<std::size_t>(i)]);
}

}  // namespace salvo
