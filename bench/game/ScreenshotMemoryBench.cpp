// Memory of frames drawn with OpenGL into an offscreen window, as a headless screenshot run
// draws them: the real game from its start screen, once for 60 frames and once for 360.
// peakGrowthKBPerFrame is what each of the 300 extra frames added to the peak resident
// memory: it must stay near 0 (the driver once kept every frame's commands and buffers,
// about 1.4 MB a frame, because an offscreen window's swap hands nothing over).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "app/Runtime.h"
#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

double PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss);  // kilobytes on Linux
}

void BM_ScreenshotFrameMemory(benchmark::State& state) {
  testing::HeadlessGame game("bench-screenshot");
  if (!game.Begin(1)) {
    state.SkipWithError("the game did not start");
    return;
  }
  const std::string shot =
      (std::filesystem::temp_directory_path() / "salvo-bench-screenshot.png").string();
  constexpr long long kShort = 60, kLong = 360;
  double growth = 0.0;
  for (auto _ : state) {
    if (Runtime::RunHeadless(kShort, shot) != kShort) {
      state.SkipWithError("no offscreen OpenGL here");
      break;
    }
    const double afterShort = PeakResidentKilobytes();
    Runtime::RunHeadless(kLong, shot);
    growth = (PeakResidentKilobytes() - afterShort) / static_cast<double>(kLong - kShort);
  }
  std::filesystem::remove(shot);
  state.counters["peakGrowthKBPerFrame"] = growth;
}
BENCHMARK(BM_ScreenshotFrameMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace salvo
