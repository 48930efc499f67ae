#include "game/ships/ConnectionJob.h"

#include <atomic>

#include "engine/jobs/JobSystem.h"

namespace salvo {

void ConnectionJob::Execute(int jobIndex) const {
  NonSharedJobData& entry = nonSharedJobDataInArray[static_cast<std::size_t>(jobIndex)];
  NonSharedJobDataGroup& out = nonSharedJobDataOutArray[static_cast<std::size_t>(jobIndex)];
  const int c = entry.ComponentIndex;
  const int d = entry.previousId + 1;
  const int own = componentDataArrayRead[static_cast<std::size_t>(c)].componentConnectionId;
  if (own != -1 && d > own) {
    entry.processLoopCount = 0;
    out.size = 0;
    return;
  }
  const ComponentData& node = componentDataArrayRead[static_cast<std::size_t>(c)];
  const int proposed = entry.previousId + 2;
  const ConnectionData* slots = connectionDataArray.data() + node.connectionStartIndex;
  ComponentData* components = componentDataArrayRead.data();
  NonSharedJobData* proposals = out.group;
  int written = 0;
  for (int i = 0; i < node.connectionCount; ++i) {
    const int k = slots[i].connOutComponentIndex;
    std::atomic_ref<int> label(components[k].componentConnectionId);
    const int seen = label.load(std::memory_order_relaxed);
    if (seen != -1 && seen <= proposed)  // labelled, or claimed in this pass (a mark)
      continue;
    // The pass's join orders these writes before the calling thread reads them.
    label.store(markClaims ? ClaimMark(c) : proposed, std::memory_order_relaxed);
    proposals[written++] = NonSharedJobData(k, d, proposed, components[k].connectionCount);
  }
  out.size = written;
  entry = NonSharedJobData(c, entry.previousId, d, node.connectionCount);
}

void ConnectionJob::Run(int batch) const {
  const int count = static_cast<int>(nonSharedJobDataInArray.size());
  parallel_for_range(count, batch, [this](int begin, int end) {
    // Entries name scattered nodes: fetch ahead (the node, then its slots, then its
    // neighbours) so that the misses of several entries overlap.
    constexpr int kNodeAhead = 12, kSlotsAhead = 8, kNeighboursAhead = 4;
    const ComponentData* components = componentDataArrayRead.data();
    const ConnectionData* slots = connectionDataArray.data();
    auto node = [this](int i) {
      return nonSharedJobDataInArray[static_cast<std::size_t>(i)].ComponentIndex;
    };
    for (int i = begin; i < end; ++i) {
      if (i + kNodeAhead < end)
        __builtin_prefetch(components + node(i + kNodeAhead));
      if (i + kSlotsAhead < end)
        __builtin_prefetch(slots + components[node(i + kSlotsAhead)].connectionStartIndex);
      if (i + kNeighboursAhead < end) {
        const ComponentData& ahead = components[node(i + kNeighboursAhead)];
        for (int s = 0; s < ahead.connectionCount; ++s)
          __builtin_prefetch(components +
                             slots[ahead.connectionStartIndex + s].connOutComponentIndex);
      }
      Execute(i);
    }
  });
}

}  // namespace salvo
