// Cost of one frame of the run (target: under 0.3 ms of CPU): the real gameplay scene,
// headless, 391 open missiles, a finger weaving from side to side through the first
// track's gates. The count is topped up to 391 outside the timing when a gate takes some.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "app/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/run/MissileManager.h"

namespace salvo {
namespace {

using Phase = GameManager::Phase;

bool RunUntilPhase(const Phase& seen, Phase phase) {
  for (int frames = 0; frames < 2000; ++frames) {
    if (seen == phase)
      return true;
    Runtime::RunHeadless(1);
  }
  return false;
}

void BM_RunFrame(benchmark::State& state) {
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() /
      ("salvo-bench-run-" + std::to_string(std::random_device()()));
  RunOptions options;
  options.headless = true;
  options.seed = 1;
  options.dataDir = dataDir.string();
  if (!Runtime::Begin(options)) {
    state.SkipWithError("the game did not start");
    return;
  }
  Phase last = Phase::boat;
  GameManager::OnPhaseChanged->AddListener([&last](Phase phase) { last = phase; });
  if (!RunUntilPhase(last, Phase::waiting))
    state.SkipWithError("the first attempt never reached waiting");
  Runtime::RunHeadless(60);
  Input::Play(TouchScript().Tap(Time::unscaledTime() + 0.05, Vector2(540.f, 900.f)));
  if (!RunUntilPhase(last, Phase::run))
    state.SkipWithError("the launch never ended");
  MissileManager* formation = MissileManager::Instance();
  formation->openMissiles(391, true, false);

  const double start = Time::unscaledTime() + 0.02;
  TouchScript weave;
  weave.Down(start, Vector2(540.f, 700.f));
  for (int leg = 0; leg < 12; ++leg)
    weave.Drag(start + leg * 1.5, Vector2(leg % 2 ? 940.f : 140.f, 700.f),
               Vector2(leg % 2 ? 140.f : 940.f, 700.f), 1.4, 80);
  Input::Play(weave);

  for (auto _ : state) {
    Runtime::RunHeadless(1);
    if (formation->openedMissiles < 391) {
      state.PauseTiming();
      formation->openMissiles(391, true, false);
      state.ResumeTiming();
    }
  }
  if (last != Phase::run)
    state.SkipWithError("the run ended during the measurement");
  Runtime::End();
  std::filesystem::remove_all(dataDir);
}
// 15 s of a 20-40 s track (BENCHMARK_MAIN is in GameFlowBench.cpp).
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMillisecond)->Iterations(900);

}  // namespace
}  // namespace salvo
