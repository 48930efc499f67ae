/*
 * Spreads labels outward from a seed, one frontier per pass. input_ holds the current frontier, a
 * pass writes its proposals to next_, and the two are then swapped. The frontier's summed
 * neighbour count sizes the output and decides between one batch on the calling thread and many on
 * the job system. Begin comes first, the arrays behind its spans must outlive the passes, and
 * RunPass is repeated until it returns false.
 */
#include "game/ships/ConnectionLabelling.h"

#include <algorithm>

#include "engine/jobs/JobSystem.h"

namespace salvo {
namespace {

constexpr int kBatch = 100;
// Frontiers with fewer neighbour slots than this run on the calling thread: below it, handing
// out the batches costs more than the work they share (measured on a 100,000-fragment block).
constexpr std::size_t kMinParallelLoopCount = 16384;

// Grows by at least half, so slowly widening frontiers do not reallocate on each pass: from 100
// elements, a need of 101 gives 150 and a need of 400 gives 400. The buffer may be longer than its
// used part, which is why sizes are tracked separately.
void Grow(std::vector<NonSharedJobData>& buffer, std::size_t size) {
  if (buffer.size() < size)
    buffer.resize(std::max(size, buffer.size() * 3 / 2));
}

}  // namespace

void ConnectionLabelling::Begin(std::span<const ConnectionData> connections,
                                std::span<ComponentData> components, int seed) {
  connections_ = connections;
  components_ = components;
  inputSize_ = 0;
  inputLoopCount_ = 0;
  pass_ = 0;
  // A seed outside the array leaves the frontier empty, so the first RunPass ends the labelling.
  if (seed < 0 || static_cast<std::size_t>(seed) >= components.size())
    return;
  ComponentData& node = components[static_cast<std::size_t>(seed)];
  node.componentConnectionId = 0;
  Grow(input_, 1);
  input_[0] = NonSharedJobData(seed, -1, 0, node.connectionCount);
  inputSize_ = 1;
  inputLoopCount_ = static_cast<std::size_t>(node.connectionCount);
}

bool ConnectionLabelling::RunPass() {
  if (inputSize_ == 0)
    return false;
  ConnectionJob job;
  job.connectionDataArray = connections_;
  job.componentDataArrayRead = components_;
  job.nonSharedJobDataInArray = std::span<NonSharedJobData>(input_.data(), inputSize_);

  std::size_t nextSize = 0;
  std::size_t nextLoopCount = 0;
  if (inputLoopCount_ >= kMinParallelLoopCount && JobSystem::WorkerCount() > 1) {
    nextSize = RunParallelPass(job, nextLoopCount);
  } else {
    // One batch, written straight into the next frontier.
    Grow(next_, inputLoopCount_);
    // next_ is grown before its pointer goes to the group, since a later resize could move the
    // storage. One group also drops those left by an earlier parallel pass.
    groups_.resize(1);
    groups_[0].InitializeNativeArray(static_cast<int>(inputLoopCount_), next_.data());
    job.nonSharedJobDataOutArray = groups_;
    job.batchSize = static_cast<int>(inputSize_);
    job.ExecuteBatch(0);
    nextSize = static_cast<std::size_t>(groups_[0].size);
    nextLoopCount = groups_[0].loopCount;
  }
  for (NonSharedJobDataGroup& group : groups_)
    group.DisposeNativeArray();
  input_.swap(next_);
  inputSize_ = nextSize;
  inputLoopCount_ = nextLoopCount;
  ++pass_;
  // False also after a pass that ran but proposed nothing; pass_ counts that one too.
  return inputSize_ != 0;
}

std::size_t ConnectionLabelling::RunParallelPass(ConnectionJob& job, std::size_t& nextLoopCount) {
  job.batchSize = kBatch;
  const int batches = job.batchCount();
  groups_.resize(static_cast<std::size_t>(batches));
  // Each batch's slice holds every neighbour of its entries.
  Grow(scratch_, inputLoopCount_);
  std::size_t offset = 0;
  for (int b = 0; b < batches; ++b) {
    const std::size_t begin = static_cast<std::size_t>(b) * kBatch;
    const std::size_t end = std::min(begin + kBatch, inputSize_);
    int slots = 0;
    for (std::size_t i = begin; i < end; ++i)
      slots += input_[i].processLoopCount;
    // Slices lie end to end, each as long as its batch's summed neighbour counts, so batches never
    // write to the same place. In a frontier of 250 entries, batch 2 covers entries 200 to 249.
    groups_[static_cast<std::size_t>(b)].InitializeNativeArray(slots, scratch_.data() + offset);
    offset += static_cast<std::size_t>(slots);
  }
  job.nonSharedJobDataOutArray = groups_;
  job.Run();

  // Pack the slices, in batch order, into the next frontier.
  std::size_t total = 0;
  nextLoopCount = 0;
  for (const NonSharedJobDataGroup& group : groups_) {
    total += static_cast<std::size_t>(group.size);
    nextLoopCount += group.loopCount;
  }
  // A batch may propose less than its slice holds, so packing closes the gaps: sizes 3, 0 and 2
  // become 5 consecutive entries. The total is needed first, because next_ must not move once
  // write points into it.
  Grow(next_, total);
  NonSharedJobData* write = next_.data();
  for (const NonSharedJobDataGroup& group : groups_)
    write = std::copy_n(group.group, group.size, write);
  return total;
}

void ConnectionLabelling::RunToEnd() {
  while (RunPass()) {
  }
}

// Leaves an empty frontier, so RunPass returns false until the next Begin. The labels belong to
// the caller and stay.
void ConnectionLabelling::Release() {
  std::vector<NonSharedJobData>().swap(input_);
  std::vector<NonSharedJobData>().swap(next_);
  std::vector<NonSharedJobData>().swap(scratch_);
  std::vector<NonSharedJobDataGroup>().swap(groups_);
  inputSize_ = 0;
  inputLoopCount_ = 0;
}

}  // namespace salvo
