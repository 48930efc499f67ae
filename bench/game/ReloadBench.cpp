// Cost of reloading the gameplay scene with each target class, as a retry does: the
// main thread's CPU time summed over every frame from the reload's request to the attempt
// waiting for the player (the loading cover's minimum of 0.5 s is game time, not cost), and
// the heaviest single frame of it. Headless, the real content, mission 0 (an air mission)
// with "BattleshipLevel" set to the target's index.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>

#include "app/Runtime.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

using Phase = GameManager::Phase;

constexpr int kMaxFrames = 600;
const char* const kTargets[] = {"patrol",         "destroyer",
                                "two destroyers", "cruiser and patrol",
                                "cruiser group",  "carrier group"};

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_Reload(benchmark::State& state) {
  const auto target = static_cast<int>(state.range(0));
  state.SetLabel(kTargets[target]);
  testing::HeadlessGame game("bench-reload");
  if (!game.Begin(1) || !game.RunUntilPhase(Phase::waiting, kMaxFrames)) {
    state.SkipWithError("the game did not start");
    return;
  }
  Prefs::SetInt("BattleshipLevel", target);
  double total = 0.0, worst = 0.0;
  long long frames = 0, reloads = 0;
  for (auto _ : state) {
    game.last = Phase::boat;
    LevelManager::Get().LoadCurrentLevel();
    double sum = 0.0;
    for (int f = 0; f < kMaxFrames && game.last != Phase::waiting; ++f, ++frames) {
      const double start = ThreadCpuMs();
      Runtime::RunHeadless(1);
      const double ms = ThreadCpuMs() - start;
      sum += ms;
      worst = reloads > 0 ? std::max(worst, ms) : worst;  // the first reload warms caches
    }
    if (game.last != Phase::waiting) {
      state.SkipWithError("the reloaded attempt never reached waiting");
      break;
    }
    total += reloads > 0 ? sum : 0.0;
    ++reloads;
  }
  if (reloads > 1) {
    state.counters["cpu_ms"] = total / static_cast<double>(reloads - 1);
    state.counters["max_frame_ms"] = worst;
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(reloads);
}
BENCHMARK(BM_Reload)->DenseRange(0, 5)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace salvo
