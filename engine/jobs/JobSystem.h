#pragma once
// Parallel jobs over an index range. The calling thread (the main thread in the game)
// schedules the batches on the worker threads, takes part in the work and returns only
// when every batch has finished, so callers never see work running after the call.
// Meant for passes over thousands of independent items; everything else runs on the main
// thread.
#include <functional>

namespace salvo {

// Runs fn(i) once for every i in [0, count), in batches of `batch` consecutive indices
// (batch <= 0 means 1; typical values 16 to 100). Batches run in any order and at the same
// time on different threads, so fn may only write data owned by its own index. If fn
// throws, the batches not yet started are skipped, the running ones finish, and the first
// exception is rethrown here. count must not be negative.
void parallel_for(int count, int batch, const std::function<void(int index)>& fn);

// As parallel_for, but calls fn(begin, end) once per batch with [begin, end) its indices.
// Cheaper for tight loops: one indirect call per batch instead of one per index.
void parallel_for_range(int count, int batch, const std::function<void(int begin, int end)>& fn);

class JobSystem {
 public:
  // Number of threads (the caller included) that run the batches. 0 selects the hardware
  // default; 1 runs every batch on the calling thread in index order, which makes a run
  // reproducible step by step. Call from the main thread while no parallel_for is running.
  static void SetWorkerCount(int n);
  // The number of threads in use (the hardware default resolved when 0 was set).
  static int WorkerCount();
};

}  // namespace salvo
