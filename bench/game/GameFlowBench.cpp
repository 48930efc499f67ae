// Cost of starting the next track: from the continue control's reload of the gameplay
// scene to the frame on which the new scene's GameManager enters its set-up phase
// (target: under 30 ms). The set-up starts as soon as the cached mission is created, so
// the loading screen's 0.5 s minimum, which only delays closing the cover, is not part of
// it. Headless, fresh data folder in the system temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "app/Runtime.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"

namespace salvo {
namespace {

using Phase = GameManager::Phase;

// Far more than a reload needs; reaching it means the attempt never started.
constexpr int kMaxFrames = 600;

// Runs headless frames until `phase` is seen; returns the frames run, or -1.
int RunUntilPhase(const Phase& seen, Phase phase) {
  for (int frames = 0; frames < kMaxFrames; ++frames) {
    if (seen == phase)
      return frames;
    Runtime::RunHeadless(1);
  }
  return -1;
}

void BM_NextTrackReload(benchmark::State& state) {
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() /
      ("salvo-bench-game-" + std::to_string(std::random_device()()));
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
  if (RunUntilPhase(last, Phase::waiting) < 0)
    state.SkipWithError("the first attempt never reached waiting");

  long long frames = 0;
  for (auto _ : state) {
    LevelManager::LoadNextLevel();
    const int ran = RunUntilPhase(last, Phase::setup);
    if (ran < 0) {
      state.SkipWithError("the reloaded attempt never reached set-up");
      break;
    }
    frames += ran;
    // The player continues from a settled attempt, as after a finished run.
    state.PauseTiming();
    const bool settled = RunUntilPhase(last, Phase::waiting) >= 0;
    state.ResumeTiming();
    if (!settled) {
      state.SkipWithError("the reloaded attempt never reached waiting");
      break;
    }
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  Runtime::End();
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_NextTrackReload)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace salvo

BENCHMARK_MAIN();
