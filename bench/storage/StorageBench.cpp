// Cost of writing the data files: prefs.json with 10,000 keys (target: under 20 ms per
// save) and save.json with a few hundred fragment records, each write atomic and flushed
// to disk in the system temporary folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/SaveRecord.h"
#include "engine/storage/Storage.h"

namespace salvo {
namespace {

class ScratchDir {
 public:
  ScratchDir()
      : path_(std::filesystem::temp_directory_path() /
              ("salvo-bench-" + std::to_string(std::random_device()()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_PrefsSave10000Keys(benchmark::State& state) {
  ScratchDir dir;
  Prefs::Open(dir.path());
  // Keys shaped like the game's, a third of each kind.
  for (int i = 0; i < 10000; ++i) {
    std::string key = "rbGroupMission" + std::to_string(i / 30) + "rbGroup" + std::to_string(i);
    switch (i % 3) {
      case 0:
        Prefs::SetInt(key + "hitCount", i);
        break;
      case 1:
        Prefs::SetFloat(key + "health", 0.001f * static_cast<float>(i));
        break;
      default:
        Prefs::SetString(key + "name", "ship " + std::to_string(i));
        break;
    }
  }
  int round = 0;
  for (auto _ : state) {
    Prefs::SetInt("money", ++round);  // One change, so the save is not skipped.
    benchmark::DoNotOptimize(Prefs::Save());
  }
  Prefs::Close();
}
BENCHMARK(BM_PrefsSave10000Keys)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

struct Fragment {
  static constexpr const char* kTypeName = "Fragment";
  int id = 0;
  bool pieceDie = false;
  float position[3] = {};
};
void to_json(nlohmann::json& json, const Fragment& f) {
  json = {{"id", f.id}, {"pieceDie", f.pieceDie}, {"position", f.position}};
}

void BM_SaveFileFlush(benchmark::State& state) {
  ScratchDir dir;
  SaveFile::Open(dir.path());
  const int records = static_cast<int>(state.range(0));
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < records; ++i) {
      SaveFile::Save("piece" + std::to_string(i),
                     Fragment{i, (i + round) % 2 == 0, {1.f, 2.f, 3.f}});
    }
    benchmark::DoNotOptimize(SaveFile::Flush());
  }
  SaveFile::Close();
}
BENCHMARK(BM_SaveFileFlush)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// A game-sized commit: a few hundred preferences and 4,000 fragment records (a carrier
// group's). The end-of-frame hook of the frame that asked for it: the main thread's share
// (real time; cpu_ms its CPU time), then, outside the timing, until the writer thread has it
// on disk (write_ms, wall). Arg 1: the commit done at once (Storage::Commit), which is what
// the end-of-frame hook did before the writer thread.
void BM_StorageCommit(benchmark::State& state) {
  const bool synchronous = state.range(0) != 0;
  ScratchDir dir;
  Storage::Open(dir.path());
  for (int i = 0; i < 300; ++i)
    Prefs::SetInt("rbGroupMission" + std::to_string(i) + "hitCount", i);
  int round = 0;
  double cpu = 0.0, write = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    Prefs::SetInt("money", round);
    for (int i = 0; i < 4000; ++i)
      SaveFile::Save("piece" + std::to_string(i),
                     Fragment{i, (i + round) % 7 == 0, {1.f, 2.f, 3.f}});
    state.ResumeTiming();
    const double start = ThreadCpuMs();
    if (synchronous) {
      Storage::Commit();
    } else {
      Storage::RequestCommit();
      Storage::EndOfFrame();
    }
    cpu += ThreadCpuMs() - start;
    state.PauseTiming();
    const auto flushStart = std::chrono::steady_clock::now();
    Storage::Flush();
    write +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - flushStart)
            .count();
    state.ResumeTiming();
  }
  Storage::Close();
  const auto n = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = cpu / n;
  state.counters["write_ms"] = write / n;
  state.SetLabel(synchronous ? "commit at once" : "handed to the writer");
}
BENCHMARK(BM_StorageCommit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace salvo

BENCHMARK_MAIN();
