// Hot paths of the engine core: component updates, resuming routines, world-pose reads.
#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Scheduler.h"

namespace salvo {
namespace {

class Ticker : public Component {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

// One frame of 10,000 active components that each have an Update; per component.
void BM_FrameOfComponentUpdates(benchmark::State& state) {
  Application::BeginRun(1);
  const int count = 10000;
  for (int i = 0; i < count; ++i)
    GameObject::Create("t")->AddComponent<Ticker>();
  FrameLoop::RunFrame(1.0 / 60.0);  // runs the Starts
  for (auto _ : state)
    FrameLoop::RunFrame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * count);
  Application::EndRun();
}
BENCHMARK(BM_FrameOfComponentUpdates)->Unit(benchmark::kMicrosecond);

Routine WaitEachFrame() {
  for (;;)
    co_await NextFrame();
}

// 10,000 routines that each wait one frame: a frame resumes all of them; per routine.
void BM_ResumeWaitingRoutines(benchmark::State& state) {
  Application::BeginRun(1);
  const int count = 10000;
  Ticker* host = GameObject::Create("host")->AddComponent<Ticker>();
  for (int i = 0; i < count; ++i)
    host->StartCoroutine(WaitEachFrame());
  for (auto _ : state)
    FrameLoop::RunFrame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * count);
  Application::EndRun();
}
BENCHMARK(BM_ResumeWaitingRoutines)->Unit(benchmark::kMicrosecond);

// World position of the leaf of a 10-deep hierarchy, nothing moved (cached read).
void BM_CachedWorldPositionRead(benchmark::State& state) {
  Application::BeginRun(1);
  Transform* t = GameObject::Create("0")->transform();
  for (int i = 1; i < 10; ++i) {
    t = GameObject::Create(std::to_string(i), t)->transform();
    t->SetLocalPosition({1, 0, 0});
    t->SetLocalRotation(Quaternion::Euler(0, 10, 0));
  }
  benchmark::DoNotOptimize(t->position());
  for (auto _ : state)
    benchmark::DoNotOptimize(t->position());
  Application::EndRun();
}
BENCHMARK(BM_CachedWorldPositionRead);

// The same read after the root moved each time: the whole chain is recomputed.
void BM_WorldPositionReadAfterRootMoved(benchmark::State& state) {
  Application::BeginRun(1);
  Transform* root = GameObject::Create("0")->transform();
  Transform* t = root;
  for (int i = 1; i < 10; ++i) {
    t = GameObject::Create(std::to_string(i), t)->transform();
    t->SetLocalPosition({1, 0, 0});
  }
  float x = 0;
  for (auto _ : state) {
    root->SetLocalPosition({x += 0.001f, 0, 0});
    benchmark::DoNotOptimize(t->position());
  }
  Application::EndRun();
}
BENCHMARK(BM_WorldPositionReadAfterRootMoved);

}  // namespace
}  // namespace salvo

BENCHMARK_MAIN();
