#include "game/ships/ConnectionLabelling.h"

#include <atomic>

#include "engine/jobs/JobSystem.h"

namespace salvo {
namespace {

constexpr int kBatch = 100;
// Narrower frontiers run on the calling thread: measured on a 100,000-fragment block, threads
// sharing a few thousand entries spend more on moving cache lines between cores than they save.
constexpr std::size_t kMinParallelEntries = 4096;

}  // namespace

void ConnectionLabelling::Begin(std::span<const ConnectionData> connections,
                                std::span<ComponentData> components, int seed) {
  connections_ = connections;
  components_ = components;
  input_.clear();
  pass_ = 0;
  if (seed < 0 || static_cast<std::size_t>(seed) >= components.size())
    return;
  components[static_cast<std::size_t>(seed)].componentConnectionId = 0;
  input_.emplace_back(seed, -1, 0, components[static_cast<std::size_t>(seed)].connectionCount);
}

bool ConnectionLabelling::RunPass() {
  if (input_.empty())
    return false;
  // Every entry's group is a slice of one buffer, sized by its neighbour count.
  groups_.resize(input_.size());
  std::size_t total = 0;
  for (const NonSharedJobData& entry : input_)
    total += static_cast<std::size_t>(entry.processLoopCount);
  if (outputStorage_.size() < total)
    outputStorage_.resize(total);
  std::size_t offset = 0;
  for (std::size_t i = 0; i < input_.size(); ++i) {
    groups_[i].InitializeNativeArray(input_[i].processLoopCount, outputStorage_.data() + offset);
    offset += static_cast<std::size_t>(input_[i].processLoopCount);
  }

  ConnectionJob job;
  job.connectionDataArray = connections_;
  job.componentDataArrayRead = components_;
  job.nonSharedJobDataInArray = input_;
  job.nonSharedJobDataOutArray = groups_;
  const bool parallel = input_.size() >= kMinParallelEntries && JobSystem::WorkerCount() > 1;
  job.markClaims = parallel;
  job.Run(parallel ? kBatch : static_cast<int>(input_.size()));

  // Each group keeps the proposals its entry won and writes their real labels. A node is
  // won by one entry only, so the groups are settled in parallel too.
  if (parallel)
    parallel_for_range(static_cast<int>(groups_.size()), kBatch, [this](int begin, int end) {
      for (int i = begin; i < end; ++i) {
        NonSharedJobDataGroup& group = groups_[static_cast<std::size_t>(i)];
        const int mark =
            ConnectionJob::ClaimMark(input_[static_cast<std::size_t>(i)].ComponentIndex);
        int kept = 0;
        for (int j = 0; j < group.size; ++j) {
          const NonSharedJobData& proposal = group.group[j];
          std::atomic_ref<int> label(
              components_[static_cast<std::size_t>(proposal.ComponentIndex)].componentConnectionId);
          if (label.load(std::memory_order_relaxed) != mark)
            continue;
          label.store(proposal.thisId, std::memory_order_relaxed);
          group.group[kept++] = proposal;
        }
        group.size = kept;
      }
    });

  int loopSum = 0;
  for (const NonSharedJobData& entry : input_)
    loopSum += entry.processLoopCount;
  ++pass_;
  // The next frontier: the groups' proposals in entry order.
  next_.clear();
  for (NonSharedJobDataGroup& group : groups_) {
    if (loopSum != 0)
      next_.insert(next_.end(), group.group, group.group + group.size);
    group.DisposeNativeArray();
  }
  input_.swap(next_);
  return !input_.empty();
}

void ConnectionLabelling::RunToEnd() {
  while (RunPass()) {
  }
}

void ConnectionLabelling::Release() {
  std::vector<NonSharedJobData>().swap(input_);
  std::vector<NonSharedJobData>().swap(next_);
  std::vector<NonSharedJobData>().swap(outputStorage_);
  std::vector<NonSharedJobDataGroup>().swap(groups_);
}

}  // namespace salvo
