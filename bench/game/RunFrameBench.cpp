// Cost of one frame of the run (target: under 0.3 ms of CPU): the real gameplay scene,
// headless, 391 open missiles, a finger weaving from side to side through the first
// track's gates. The count is topped up to 391 outside the timing when a gate takes some.
#include <benchmark/benchmark.h>

#include "app/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/run/MissileManager.h"
#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

using Phase = GameManager::Phase;

void BM_RunFrame(benchmark::State& state) {
  testing::HeadlessGame game("bench-run");
  if (!game.Begin(1) || !game.Launch()) {
    state.SkipWithError("the game never reached its run");
    return;
  }
  MissileManager* formation = MissileManager::Find();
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
  if (game.last != Phase::run)
    state.SkipWithError("the run ended during the measurement");
}
// 15 s of a 20-40 s track (BENCHMARK_MAIN is in GameFlowBench.cpp).
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMillisecond)->Iterations(900);

}  // namespace
}  // namespace salvo
