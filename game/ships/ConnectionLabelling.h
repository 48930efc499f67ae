#pragma once
// Frontier-by-frontier labelling of a flat fragment graph: each pass runs ConnectionJob over
// the current frontier on the job system (the jobs claim the nodes they propose), settles the
// claims (also in parallel: each node's winning proposal writes its label), then gathers the
// winning proposals into the next frontier on the calling thread. The result
// is every node's hop distance from the seed; nodes the seed never reaches keep -1.
// ConnectionJobComponent paces the passes over frames; a caller may also run them back to back
// (RunToEnd).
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
  std::span<const ConnectionData> connections_;
  std::span<ComponentData> components_;
  std::vector<NonSharedJobData> input_;
  std::vector<NonSharedJobData> next_;
  std::vector<NonSharedJobData> outputStorage_;
  std::vector<NonSharedJobDataGroup> groups_;
  int pass_ = 0;
};

}  // namespace salvo
