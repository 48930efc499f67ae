// The effects' frame cost: simulating live particles and building their draw items.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Fx.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderView.h"

namespace salvo {
namespace {

constexpr int kTotalParticles = 3000;

// 3,000 particles in all, split over state.range(0) systems kept full (particles die and
// are replaced every frame); one frame = simulate every system, then collect its draws.
void BM_ParticleFrame(benchmark::State& state) {
  Application::BeginRun(1);
  Fx::Install();
  const int systems = static_cast<int>(state.range(0));
  const int perSystem = kTotalParticles / systems;
  std::vector<ParticleSystem*> all;
  for (int i = 0; i < systems; ++i) {
    auto* system = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    // All in view of the camera, so every particle is drawn.
    system->transform()->SetPosition(Vector3(static_cast<float>(i % 10) * 0.4f - 2.f,
                                             static_cast<float>(i / 10 % 10) * 0.4f - 2.f,
                                             20.f + static_cast<float>(i / 100)));
    system->main.simulationSpace = ParticleSimulationSpace::kWorld;
    system->main.startLifetime = {0.8f, 1.2f};
    system->main.startSpeed = {2.f, 5.f};
    system->main.startSize = {0.2f, 0.6f};
    system->main.gravityModifier = 0.3f;
    system->main.maxParticles = perSystem;
    system->emission.rateOverTime = 2.f * static_cast<float>(perSystem);
    system->colorOverLifetime = {true, Gradient::Linear(Color::yellow(), Color::clear())};
    system->sizeOverLifetime = {true, FloatCurve::Linear(1.f, 0.2f)};
    all.push_back(system);
  }
  Camera* camera = GameObject::Create("camera")->AddComponent<Camera>();
  for (int i = 0; i < 120; ++i)  // fill up
    for (ParticleSystem* system : all)
      system->Simulate(1.f / 60.f);

  DrawList list;
  list.view = RenderView::FromCamera(*camera);
  for (auto _ : state) {
    for (ParticleSystem* system : all)
      system->Simulate(1.f / 60.f);
    list.Clear();
    for (ParticleSystem* system : all)
      system->CollectDraws(list, *camera);
    benchmark::DoNotOptimize(list.billboards.data());
  }
  state.counters["billboards"] = static_cast<double>(list.billboards.size());
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(list.billboards.size()));
  Application::EndRun();
}
BENCHMARK(BM_ParticleFrame)->Arg(3)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace salvo

BENCHMARK_MAIN();
