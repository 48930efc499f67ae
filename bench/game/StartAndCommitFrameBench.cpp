// Frames that used to wait for work now done on other threads.
//
// BM_FirstGameplayFrame: from the run's start to the first attempt waiting for the player,
// the heaviest frame (the one that builds the gameplay scene), wall and main-thread CPU time.
// The sounds, the interface atlas and the fonts are made once per process, so only the first
// iteration of a process measures them: run it alone
// (--benchmark_filter=BM_FirstGameplayFrame).
//
// BM_CommitFrame: the frame in which a result panel asks for a commit, with the records of a
// carrier group's strike (about 4,000 fragments) to write: wall and CPU time of that frame,
// then, outside the timing, until the commit is on disk. Arg 1 waits for the disk inside the
// frame, as the commit did before the writer thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "app/Runtime.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "game/core/GameManager.h"
#include "game/ships/BattleshipSaver.h"
#include "game/ships/SavePiece.h"
#include "game/strike/_3DButtonListener.h"
#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

using Phase = GameManager::Phase;
using Clock = std::chrono::steady_clock;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_FirstGameplayFrame(benchmark::State& state) {
  double worstWall = 0.0, worstCpu = 0.0;
  for (auto _ : state) {
    testing::HeadlessGame game("bench-first-frame");
    if (!game.Begin(1)) {
      state.SkipWithError("the game did not start");
      return;
    }
    for (int f = 0; f < 600 && game.last != Phase::waiting; ++f) {
      const auto start = Clock::now();
      const double cpu = ThreadCpuMs();
      Runtime::RunHeadless(1);
      worstCpu = std::max(worstCpu, ThreadCpuMs() - cpu);
      worstWall = std::max(worstWall, MsSince(start));
    }
    if (game.last != Phase::waiting)
      state.SkipWithError("the first attempt never reached waiting");
  }
  state.counters["max_frame_wall_ms"] = worstWall;
  state.counters["max_frame_cpu_ms"] = worstCpu;
}
BENCHMARK(BM_FirstGameplayFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CommitFrame(benchmark::State& state) {
  const bool waitInFrame = state.range(0) != 0;
  testing::HeadlessGame game("bench-commit-frame");
  std::vector<BattleshipSaver*> savers;
  if (game.Begin(1)) {
    Prefs::SetInt("BattleshipLevel", 5);
    if (game.Launch() && game.RunUntilPhase(Phase::strike, 4000))
      for (const Ref<BattleshipBase>& ship : _3DButtonListener::Get().battleships)
        if (auto* saver = ship->GetComponent<BattleshipSaver>())
          savers.push_back(saver);
  }
  if (savers.size() != 4) {
    state.SkipWithError("the carrier group's strike never opened");
    return;
  }
  int round = 0;
  double wall = 0.0, cpu = 0.0, write = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    Prefs::SetInt("bench", ++round);
    for (BattleshipSaver* saver : savers)
      saver->SaveData();
    state.ResumeTiming();
    const auto start = Clock::now();
    const double cpuStart = ThreadCpuMs();
    Storage::RequestCommit();
    Runtime::RunHeadless(1);
    if (waitInFrame)
      Storage::Flush();
    cpu += ThreadCpuMs() - cpuStart;
    wall += MsSince(start);
    state.PauseTiming();
    const auto flushStart = Clock::now();
    Storage::Flush();
    write += MsSince(flushStart);
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["frame_wall_ms"] = wall / n;
  state.counters["frame_cpu_ms"] = cpu / n;
  state.counters["then_until_on_disk_ms"] = write / n;
  state.SetLabel(waitInFrame ? "waits for the disk in the frame" : "handed to the writer");
}
BENCHMARK(BM_CommitFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace salvo
