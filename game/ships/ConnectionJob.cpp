#include "game/ships/ConnectionJob.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Assert.h"
#include "engine/jobs/JobSystem.h"

namespace salvo {

void ConnectionJob::Execute(int jobIndex, NonSharedJobDataGroup& out) const {
  NonSharedJobData& entry = nonSharedJobDataInArray[static_cast<std::size_t>(jobIndex)];
  ComponentData* components = componentDataArrayRead.data();
  ComponentData& node = components[entry.ComponentIndex];
  const int d = entry.previousId + 1;
  // The node was labelled when it was proposed (the seed before the first pass), so its
  // label is d unless a nearer parent reached it: then there is nothing left to do.
  const int own = std::atomic_ref<int>(node.componentConnectionId).load(std::memory_order_relaxed);
  if (own != -1 && d > own) {
    entry.processLoopCount = 0;
    return;
  }
  SALVO_ASSERT(out.size + node.connectionCount <= out.capacity,
               "a labelling group has no room for an entry's neighbours");
  const int proposed = d + 1;
  const ConnectionData* slots = connectionDataArray.data() + node.connectionStartIndex;
  NonSharedJobData* const first = out.group + out.size;
  NonSharedJobData* write = first;
  std::size_t loopCount = 0;
  for (int i = 0; i < node.connectionCount; ++i) {
    const int k = slots[i].connOutComponentIndex;
    std::atomic_ref<int> label(components[k].componentConnectionId);
    // -1 compares above every label: one test for "unlabelled or farther".
    if (static_cast<unsigned>(label.load(std::memory_order_relaxed)) <=
        static_cast<unsigned>(proposed))
      continue;
    label.store(proposed, std::memory_order_relaxed);
    const int count = components[k].connectionCount;
    *write++ = NonSharedJobData(k, d, proposed, count);
    loopCount += static_cast<std::size_t>(count);
  }
  out.size += static_cast<int>(write - first);
  out.loopCount += loopCount;
  entry = NonSharedJobData(entry.ComponentIndex, entry.previousId, d, node.connectionCount);
}

int ConnectionJob::batchCount() const {
  const int count = static_cast<int>(nonSharedJobDataInArray.size());
  return count / batchSize + (count % batchSize != 0 ? 1 : 0);
}

void ConnectionJob::ExecuteBatch(int batch) const {
  NonSharedJobDataGroup& out = nonSharedJobDataOutArray[static_cast<std::size_t>(batch)];
  const int begin = batch * batchSize;
  const int end = std::min(begin + batchSize, static_cast<int>(nonSharedJobDataInArray.size()));
  // Entries name scattered nodes: fetch ahead (the node, then its slots, then its
  // neighbours) so that the cache misses of several entries overlap.
  constexpr int kNodeAhead = 12, kSlotsAhead = 8, kNeighboursAhead = 4;
  const ComponentData* components = componentDataArrayRead.data();
  const ConnectionData* slots = connectionDataArray.data();
  const NonSharedJobData* entries = nonSharedJobDataInArray.data();
  for (int i = begin; i < end; ++i) {
    if (i + kNodeAhead < end)
      __builtin_prefetch(components + entries[i + kNodeAhead].ComponentIndex);
    if (i + kSlotsAhead < end)
      __builtin_prefetch(slots +
                         components[entries[i + kSlotsAhead].ComponentIndex].connectionStartIndex);
    if (i + kNeighboursAhead < end) {
      const ComponentData& ahead = components[entries[i + kNeighboursAhead].ComponentIndex];
      for (int s = 0; s < ahead.connectionCount; ++s)
        __builtin_prefetch(components +
                           slots[ahead.connectionStartIndex + s].connOutComponentIndex);
    }
    Execute(i, out);
  }
}

void ConnectionJob::Run() const {
  parallel_for_range(batchCount(), 1, [this](int begin, int end) {
    for (int b = begin; b < end; ++b)
      ExecuteBatch(b);
  });
}

}  // namespace salvo
