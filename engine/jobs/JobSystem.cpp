#include "engine/jobs/JobSystem.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <memory>

#include "engine/core/Assert.h"

namespace salvo {
namespace {

struct Scheduler {
  int requested = 0;  // 0: hardware default
  // Holds the concurrency at the requested count; the default uses TBB's implicit arena.
  std::unique_ptr<tbb::task_arena> arena;
  // TBB keeps no more worker threads than the hardware default unless told otherwise, so a
  // count above it (oversubscription, asked for on purpose) needs the global limit raised.
  std::unique_ptr<tbb::global_control> limit;
};

Scheduler& GetScheduler() {
  static Scheduler scheduler;
  return scheduler;
}

}  // namespace

void JobSystem::SetWorkerCount(int n) {
  SALVO_ASSERT(n >= 0, "worker count must not be negative");
  Scheduler& s = GetScheduler();
  s.requested = n;
  s.arena.reset();
  s.limit.reset();
  if (n > 1) {
    if (n > tbb::info::default_concurrency()) {
      s.limit = std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism,
                                                      static_cast<std::size_t>(n));
    }
    s.arena = std::make_unique<tbb::task_arena>(n);
  }
}

int JobSystem::WorkerCount() {
  const int requested = GetScheduler().requested;
  return requested == 0 ? tbb::info::default_concurrency() : requested;
}

void parallel_for_range(int count, int batch, const std::function<void(int begin, int end)>& fn) {
  SALVO_ASSERT(count >= 0, "parallel_for count must not be negative");
  if (count == 0)
    return;
  if (batch <= 0)
    batch = 1;
  const int batches = count / batch + (count % batch != 0 ? 1 : 0);
  auto runBatch = [&](int b) {
    const int begin = b * batch;
    fn(begin, begin + std::min(batch, count - begin));
  };

  if (batches == 1 || JobSystem::WorkerCount() == 1) {
    for (int b = 0; b < batches; ++b)
      runBatch(b);
    return;
  }

  // The range is over batch numbers with a grain of one, and the simple partitioner splits
  // it down to single batches, so every body call is exactly one batch.
  auto run = [&] {
    tbb::parallel_for(
        tbb::blocked_range<int>(0, batches, 1),
        [&](const tbb::blocked_range<int>& range) {
          for (int b = range.begin(); b != range.end(); ++b)
            runBatch(b);
        },
        tbb::simple_partitioner());
  };
  Scheduler& s = GetScheduler();
  if (s.arena) {
    s.arena->execute(run);
  } else {
    run();
  }
}

void parallel_for(int count, int batch, const std::function<void(int index)>& fn) {
  parallel_for_range(count, batch, [&fn](int begin, int end) {
    for (int i = begin; i < end; ++i)
      fn(i);
  });
}

}  // namespace salvo
