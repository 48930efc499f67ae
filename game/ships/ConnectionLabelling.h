#pragma once
// Frontier-by-frontier labelling of a flat fragment graph: each pass runs ConnectionJob over
// the current frontier (the jobs label the nodes they propose) and the proposals become the
// next frontier. The result is every node's hop distance from the seed; nodes the seed never
// reaches keep -1. A narrow frontier runs on the calling thread in one batch whose output is
// the next frontier itself; a wide one runs in batches of 100 entries on the job system, each
// batch into its own slice of a scratch buffer, and the slices are then packed.
// ConnectionJobComponent paces the passes over frames; a caller may also run them back to back
// (RunToEnd).
#include <cstddef>
#include <span>
#include <vector>

#include "game/ships/ConnectionJob.h"

namespace salvo {

class ConnectionLabelling {
 public:
  // Starts a labelling from node `seed` (every label is expected at -1).
  void Begin(std::span<const ConnectionData> connections, std::span<ComponentData> components,
             int seed);
  // One pass. Returns false when labelling has ended (nothing more to propose).
  bool RunPass();
  // Passes until the end, without pauses.
  void RunToEnd();
  // Releases the frontier and output buffers.
  void Release();
  int passCount() const { return pass_; }

 private:
  // Runs the frontier in batches on the job system and packs their proposals into next_;
  // returns the next frontier's size and sets its neighbour count.
  std::size_t RunParallelPass(ConnectionJob& job, std::size_t& nextLoopCount);

  std::span<const ConnectionData> connections_;
  std::span<ComponentData> components_;
  // input_[0, inputSize_) is the frontier; next_ receives the next one. Both only grow, so a
  // pass allocates only while the frontiers still widen.
  std::vector<NonSharedJobData> input_;
  std::vector<NonSharedJobData> next_;
  std::vector<NonSharedJobData> scratch_;
  std::vector<NonSharedJobDataGroup> groups_;
  std::size_t inputSize_ = 0;
  std::size_t inputLoopCount_ = 0;  // the frontier's neighbour counts summed
  int pass_ = 0;
};

}  // namespace salvo
