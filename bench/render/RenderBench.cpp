// One frame's draw lists on the CPU: 4,000 ship fragments (under six ships) and 400
// missiles as mesh renderers and 3,000 live particles in three systems, collected, culled,
// batched and sorted for one camera (the null back end draws nothing, so this is
// everything a frame costs before the GPU); optionally every ship outlined, as in the
// strike, with a dozen fragment shapes or with boxes only.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/fx/Fx.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/Outline.h"
#include "engine/render/OutlineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/time/FrameLoop.h"

namespace salvo {
namespace {

// Three smoke columns of long-lived particles, all emitted on the first frame.
void AddParticles(int total) {
  auto smoke = std::make_shared<Material>();
  smoke->shading = Shading::kAlphaBlend;
  for (int i = 0; i < 3; ++i) {
    auto* fx = GameObject::Create("smoke")->AddComponent<ParticleSystem>();
    fx->transform()->SetPosition(Vector3(-40.f + 40.f * i, 10.f, 100.f));
    fx->main.startLifetime = 100.f;
    fx->main.startSpeed = {0.5f, 3.f};
    fx->main.maxParticles = total / 3;
    fx->emission.rateOverTime = 0.f;
    fx->emission.bursts = {{0.f, total / 3, 1, 1.f}};
    fx->material = smoke;
  }
}

void BuildScene(int fragments, int missiles, int shapeCount, bool outlined) {
  GameObject* cam = GameObject::Create("camera");
  cam->AddComponent<Camera>()->farClipPlane = 2000.f;
  if (outlined)
    cam->AddComponent<OutlineRenderer>();
  cam->transform()->SetPositionAndRotation(Vector3(0, 40, -120), Quaternion::Euler(15, 0, 0));

  // Fragments: shapeCount fragment shapes (boxes and wedges; 1: boxes only, as warship
  // content builds them) in four hull paints, spread over a fleet.
  std::vector<MeshId> shapes;
  for (int i = 0; i < shapeCount; ++i)
    shapes.push_back(
        Meshes::Add(Primitives::Create(i % 2 == 0 ? PrimitiveType::kBox : PrimitiveType::kWedge)));
  std::vector<MaterialRef> paints;
  for (int i = 0; i < 4; ++i) {
    auto m = std::make_shared<Material>();
    m->color = Color(0.4f + 0.1f * i, 0.5f, 0.6f);
    paints.push_back(m);
  }
  std::vector<Transform*> ships;
  for (int i = 0; i < 6; ++i) {
    GameObject* ship = GameObject::Create("ship");
    if (outlined)
      ship->AddComponent<Outline>();
    // Fragments sit two levels below the ship, as under a ship's areas.
    ships.push_back(GameObject::Create("area", ship->transform())->transform());
  }
  for (int i = 0; i < fragments; ++i) {
    GameObject* go = GameObject::Create("fragment", ships[static_cast<std::size_t>(i) % 6]);
    go->transform()->SetPositionAndRotation(
        Vector3(Random::Range(-150.f, 150.f), Random::Range(0.f, 15.f), Random::Range(0.f, 300.f)),
        Quaternion::Euler(0, Random::Range(0.f, 360.f), 0));
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = shapes[static_cast<std::size_t>(i) % shapes.size()];
    r->material = paints[static_cast<std::size_t>(i / 7) % paints.size()];
  }
  auto missileMaterial = std::make_shared<Material>();
  const MeshId missile = Meshes::Primitive(PrimitiveType::kCapsule);
  for (int i = 0; i < missiles; ++i) {
    GameObject* go = GameObject::Create("missile");
    go->transform()->SetPosition(Vector3(Random::Range(-20.f, 20.f), Random::Range(5.f, 30.f),
                                         Random::Range(-100.f, 100.f)));
    go->transform()->SetLocalScale(Vector3(0.3f, 1.f, 0.3f));
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = missile;
    r->material = missileMaterial;
  }
}

void BM_BuildFrameDrawLists(benchmark::State& state) {
  Application::BeginRun(7);
  Renderer::Install();
  Fx::Install();
  BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
             static_cast<int>(state.range(3)), state.range(4) != 0);
  AddParticles(static_cast<int>(state.range(2)));
  FrameLoop::RunFrame(FrameLoop::kHeadlessFrameSeconds);  // emits the particles
  for (auto _ : state)
    Renderer::RenderFrame();
  state.counters["meshDraws"] = static_cast<double>(Renderer::stats().meshDraws);
  state.counters["batches"] = static_cast<double>(Renderer::stats().batches);
  state.counters["drawCalls"] = static_cast<double>(Renderer::stats().drawCalls);
  state.counters["billboards"] =
      static_cast<double>(Renderer::lastFrame().front().list->billboards.size());
  Application::EndRun();
}
BENCHMARK(BM_BuildFrameDrawLists)
    ->ArgNames({"fragments", "missiles", "particles", "shapes", "outlined"})
    ->Args({4000, 400, 0, 12, 0})
    ->Args({4000, 400, 3000, 12, 0})
    ->Args({4000, 400, 0, 12, 1})
    ->Args({4000, 400, 0, 1, 0})
    ->Args({4000, 400, 0, 1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace salvo

BENCHMARK_MAIN();
