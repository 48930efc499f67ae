#pragma once
// CPU time of whole frames, gathered per phase of the game (set-up, run, strike, boat,
// panels), with the median, the 99th percentile and the maximum of each, and the process's
// peak resident memory. The time is the main thread's CPU time from the frame's start to
// its end (every stage of the frame loop), so a busy machine does not inflate it; work the
// main thread hands to worker threads counts while the main thread waits on it.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace salvo {

class FrameProfiler {
 public:
  enum class Phase { kSetUp, kRun, kStrike, kBoat, kPanels };
  static constexpr int kPhaseCount = 5;
  static const char* Name(Phase phase);

  // Around one frame: the frame's cost goes to `phase`.
  void BeginFrame();
  void EndFrame(Phase phase);
  // Around work inside a frame that is not the game's (the bot's decisions): left out.
  void BeginExcluded();
  void EndExcluded();

  // One line per phase that has frames:
  //   profile <phase> frames <n> median_ms <x> p99_ms <y> max_ms <z>
  // then `profile peak_rss_mb <n>`.
  void Print(std::FILE* out) const;

  // Peak resident memory of the process so far, whole megabytes (MiB).
  static long PeakRssMegabytes();

 private:
  static double ThreadCpuSeconds();

  std::array<std::vector<float>, kPhaseCount> milliseconds_;
  double start_ = 0.0;
  double excludedStart_ = 0.0;
  double excluded_ = 0.0;
};

}  // namespace salvo
