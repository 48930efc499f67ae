#include "game/ships/ConnectionJob.h"

#include <algorithm>

#include "engine/jobs/JobSystem.h"

namespace salvo {

void ConnectionJob::Execute(int jobIndex) const {
  NonSharedJobData& entry = nonSharedJobDataInArray[static_cast<std::size_t>(jobIndex)];
  NonSharedJobDataGroup& out = nonSharedJobDataOutArray[static_cast<std::size_t>(jobIndex)];
  const int c = entry.ComponentIndex;
  const int d = entry.previousId + 1;
  const int label = componentDataArrayRead[static_cast<std::size_t>(c)].componentConnectionId;
  if (label != -1 && d >= label) {
    entry.processLoopCount = 0;
    out.size = 0;
    return;
  }
  const ComponentData& node = componentDataArrayRead[static_cast<std::size_t>(c)];
  int written = 0;
  for (int s = node.connectionStartIndex; s < node.connectionStartIndex + node.connectionCount;
       ++s) {
    const int k = connectionDataArray[static_cast<std::size_t>(s)].connOutComponentIndex;
    if (frontierPassRead[static_cast<std::size_t>(k)] == pass)
      continue;
    const ComponentData& next = componentDataArrayRead[static_cast<std::size_t>(k)];
    if (next.componentConnectionId != -1 && next.componentConnectionId <= entry.previousId + 2)
      continue;
    out.group[written++] = NonSharedJobData(k, d, entry.previousId + 2, next.connectionCount);
  }
  out.size = written;
  entry = NonSharedJobData(c, entry.previousId, d, node.connectionCount);
}

void ConnectionJob::Run() const {
  const int count = static_cast<int>(nonSharedJobDataInArray.size());
  parallel_for_range(count, std::min(count, 100), [this](int begin, int end) {
    for (int i = begin; i < end; ++i)
      Execute(i);
  });
}

}  // namespace salvo
