#include "game/ships/ConnectionLabelling.h"

namespace salvo {

void ConnectionLabelling::Begin(std::span<const ConnectionData> connections,
                                std::span<ComponentData> components, int seed) {
  connections_ = connections;
  components_ = components;
  frontierPass_.assign(components.size(), -1);
  input_.clear();
  pass_ = 0;
  if (seed < 0 || static_cast<std::size_t>(seed) >= components.size())
    return;
  frontierPass_[static_cast<std::size_t>(seed)] = 0;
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
  job.frontierPassRead = frontierPass_;
  job.pass = pass_;
  job.nonSharedJobDataInArray = input_;
  job.nonSharedJobDataOutArray = groups_;
  job.Run();

  int loopSum = 0;
  for (const NonSharedJobData& entry : input_) {
    int& label = components_[static_cast<std::size_t>(entry.ComponentIndex)].componentConnectionId;
    if (label == -1 || label > entry.thisId)
      label = entry.thisId;
    loopSum += entry.processLoopCount;
  }
  ++pass_;
  // The next frontier: the proposals in entry order, each node once (several parents may
  // propose the same node; all proposals of a pass carry the same label).
  input_.clear();
  if (loopSum != 0) {
    for (NonSharedJobDataGroup& group : groups_) {
      for (int i = 0; i < group.size; ++i) {
        const NonSharedJobData& proposal = group.group[i];
        int& queued = frontierPass_[static_cast<std::size_t>(proposal.ComponentIndex)];
        if (queued == pass_)
          continue;
        queued = pass_;
        input_.push_back(proposal);
      }
      group.DisposeNativeArray();
    }
  }
  return !input_.empty();
}

void ConnectionLabelling::RunToEnd() {
  while (RunPass()) {
  }
}

void ConnectionLabelling::Release() {
  std::vector<int>().swap(frontierPass_);
  std::vector<NonSharedJobData>().swap(input_);
  std::vector<NonSharedJobData>().swap(outputStorage_);
  std::vector<NonSharedJobDataGroup>().swap(groups_);
}

}  // namespace salvo
