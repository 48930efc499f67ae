/*
 * Collects per-frame costs as the game runs and turns them into text lines at the end. BeginFrame
 * and EndFrame bracket a frame, with any excluded spans closed between them. EndFrame files the
 * result under its phase and, while a load is open, also adds it to that load. Print only reads
 * what was gathered.
 */
#include "app/FrameProfiler.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace salvo {

const char* FrameProfiler::Name(Phase phase) {
  switch (phase) {
    case Phase::kSetUp:
      return "set-up";
    case Phase::kRun:
      return "run";
    case Phase::kStrike:
      return "strike";
    case Phase::kBoat:
      return "boat";
    case Phase::kPanels:
      return "panels";
  }
  return "?";
}

double FrameProfiler::ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double FrameProfiler::WallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long FrameProfiler::PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;  // kilobytes on Linux
}

// Clears the excluded time as well, so spans left out of one frame are not subtracted from the
// next.
void FrameProfiler::BeginFrame() {
  excluded_ = 0.0;
  start_ = ThreadCpuSeconds();
  wallStart_ = WallSeconds();
}

void FrameProfiler::EndFrame(Phase phase) {
  const double ms = (ThreadCpuSeconds() - start_ - excluded_) * 1000.0;
  // The phase's numeric value indexes both arrays, so kPhaseCount must cover every enumerator.
  const auto p = static_cast<std::size_t>(phase);
  milliseconds_[p].push_back(static_cast<float>(ms));
  maxWallMs_[p] = std::max(maxWallMs_[p], (WallSeconds() - wallStart_ - excluded_) * 1000.0);
  if (loading_) {
    ++current_.frames;
    current_.totalMs += ms;
    current_.maxFrameMs = std::max(current_.maxFrameMs, ms);
  }
}

// Starting again before EndLoad drops the unfinished load's sums.
void FrameProfiler::BeginLoad() {
  current_ = Load{};
  loading_ = true;
}

void FrameProfiler::EndLoad() {
  // Without an open load nothing is stored, so a repeated call adds no second entry.
  if (!loading_)
    return;
  loads_.push_back(current_);
  loading_ = false;
}

void FrameProfiler::BeginExcluded() {
  excludedStart_ = ThreadCpuSeconds();
}

// Several spans in one frame add up, but they must not nest, as there is just one start time.
void FrameProfiler::EndExcluded() {
  excluded_ += ThreadCpuSeconds() - excludedStart_;
}

void FrameProfiler::Print(std::FILE* out) const {
  for (int p = 0; p < kPhaseCount; ++p) {
    // Sorts a copy, leaving the recorded frame order intact.
    std::vector<float> ms = milliseconds_[static_cast<std::size_t>(p)];
    if (ms.empty())
      continue;
    std::sort(ms.begin(), ms.end());
    // Nearest rank: the smallest value with at least q of the frames at or below it.
    const auto rank = [&ms](double q) {
      // With 50 frames, q = 0.99 gives ceil(49.5) = 50, hence index 49, the slowest frame. The
      // clamp keeps the index within the vector.
      const auto k = static_cast<std::size_t>(std::ceil(q * static_cast<double>(ms.size())));
      return ms[std::clamp<std::size_t>(k, 1, ms.size()) - 1];
    };
    std::fprintf(out,
                 "profile %s frames %zu median_ms %.3f p99_ms %.3f max_ms %.3f max_wall_ms %.3f\n",
                 Name(static_cast<Phase>(p)), ms.size(), rank(0.5), rank(0.99), ms.back(),
                 maxWallMs_[static_cast<std::size_t>(p)]);
  }
  if (!loads_.empty()) {
    const Load& first = loads_.front();
    std::fprintf(out, "profile first_load frames %d total_ms %.3f max_frame_ms %.3f\n",
                 first.frames, first.totalMs, first.maxFrameMs);
  }
  // Starts at index 1 because the first load has its own line.
  if (loads_.size() > 1) {
    std::vector<double> totals;
    double maxFrame = 0.0;
    for (std::size_t i = 1; i < loads_.size(); ++i) {
      totals.push_back(loads_[i].totalMs);
      maxFrame = std::max(maxFrame, loads_[i].maxFrameMs);
    }
    std::sort(totals.begin(), totals.end());
    // An even count takes the lower middle: 4 totals give index 1.
    std::fprintf(out, "profile reload count %zu median_ms %.3f max_ms %.3f max_frame_ms %.3f\n",
                 totals.size(), totals[(totals.size() - 1) / 2], totals.back(), maxFrame);
  }
  std::fprintf(out, "profile peak_rss_mb %ld\n", PeakRssMegabytes());
}

}  // namespace salvo
