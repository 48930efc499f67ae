#pragma once
// CPU time of whole frames, gathered per phase of the game (set-up, run, strike, boat,
// panels), with the median, the 99th percentile and the maximum of each (and the longest by
// wall-clock time), and the process's peak resident memory. The time is the main thread's CPU time
// from the frame's start to its end (every stage of the frame loop), so a busy machine does not
// inflate it; work the main thread hands to worker threads counts while the main thread waits on
// it.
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
  // Loads: from a scene load's request (start-up, or the continue or retry press) to the
  // scene waiting for the player. The frames in between are summed into one load each.
  void BeginLoad();
  void EndLoad();
  bool loading() const { return loading_; }

  // Around work inside a frame that is not the game's (the bot's decisions): left out.
  void BeginExcluded();
  void EndExcluded();

  // One line per phase that has frames:
  //   profile <phase> frames <n> median_ms <x> p99_ms <y> max_ms <z> max_wall_ms <w>
  // (the last is the longest frame by the clock on the wall, waits on the disk included),
  // then, for loads (the first one is the start-up, the rest reloads):
  //   profile first_load frames <n> total_ms <x> max_frame_ms <y>
  //   profile reload count <n> median_ms <x> max_ms <y> max_frame_ms <z>
  // then `profile peak_rss_mb <n>`.
  void Print(std::FILE* out) const;

  // Peak resident memory of the process so far, whole megabytes (MiB).
  static long PeakRssMegabytes();

 private:
  static double ThreadCpuSeconds();
  static double WallSeconds();

  // One finished load: its frames' summed time and its heaviest frame.
  struct Load {
    int frames = 0;
    double totalMs = 0.0;
    double maxFrameMs = 0.0;
  };

  std::array<std::vector<float>, kPhaseCount> milliseconds_;
  std::array<double, kPhaseCount> maxWallMs_{};
  double wallStart_ = 0.0;
  std::vector<Load> loads_;
  Load current_;
  bool loading_ = false;
  double start_ = 0.0;
  double excludedStart_ = 0.0;
  double excluded_ = 0.0;
};

}  // namespace salvo
