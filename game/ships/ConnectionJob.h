#pragma once
// The parallel labelling job of the fragment graph and its plain records. The graph is flat:
// `ComponentData` per node (its label and its run of neighbour slots) and `ConnectionData` per
// neighbour slot. One job entry proposes a node's unlabelled neighbours for the next frontier
// and labels them at once. Every entry of a pass proposes the same label (the frontiers are
// breadth-first levels), so jobs racing for a node all write the same value: labels are plain
// relaxed atomic loads and stores, no read-modify-write, and the jobs' cache misses overlap.
// Jobs on different threads that see the same node unlabelled at the same moment each propose
// it (a thread sees its own store, so at most once per thread); the copies are processed in
// the next pass and change no label. Such races are rare, and on one thread there are none.
#include <cstddef>
#include <span>

namespace salvo {

struct ConnectionData {
  int connOutComponentId = 0;     // the neighbour's identity while the array is built, then 0
  int connOutComponentIndex = 0;  // the neighbour's node index
};

struct ComponentData {
  int connectionStartIndex = 0;    // first slot of the node's neighbours
  int connectionCount = 0;         // number of neighbours
  int componentConnectionId = -1;  // the node's label, -1 = none
};

struct NonSharedJobData {
  int ComponentIndex = 0;    // the node to process
  int previousId = -1;       // label of the node that proposed it
  int thisId = 0;            // its proposed label
  int processLoopCount = 0;  // neighbour count in; neighbours examined out (0 when skipped)

  NonSharedJobData() = default;
  NonSharedJobData(int componentIndex, int previous, int proposed, int loopCount)
      : ComponentIndex(componentIndex),
        previousId(previous),
        thisId(proposed),
        processLoopCount(loopCount) {}
  NonSharedJobData(const NonSharedJobData& other) = default;
  NonSharedJobData& operator=(const NonSharedJobData& other) = default;
};

// The proposals of one batch of entries. Its storage is a slice of the pass's output buffer
// (the allocator) with room for every neighbour of the batch's entries, reserved before the
// jobs run, so no job allocates.
struct NonSharedJobDataGroup {
  int size = 0;  // proposals written
  NonSharedJobData* group = nullptr;
  int capacity = 0;
  std::size_t loopCount = 0;  // the proposals' neighbour counts: the next pass's work

  void InitializeNativeArray(int length, NonSharedJobData* storage) {
    *this = NonSharedJobDataGroup();
    group = storage;
    capacity = length;
  }
  void DisposeNativeArray() { *this = NonSharedJobDataGroup(); }
};

struct ConnectionJob {
  // Read only during a pass, apart from the labels the jobs write (atomically).
  std::span<const ConnectionData> connectionDataArray;
  std::span<ComponentData> componentDataArrayRead;
  // Each batch writes only its own entries and its own group.
  std::span<NonSharedJobData> nonSharedJobDataInArray;
  std::span<NonSharedJobDataGroup> nonSharedJobDataOutArray;  // one group per batch
  int batchSize = 100;                                        // entries per batch, > 0

  // Processes one input entry, appending its proposals to `out`.
  void Execute(int jobIndex, NonSharedJobDataGroup& out) const;
  // Processes the entries of batch `batch` into its group.
  void ExecuteBatch(int batch) const;
  // Runs every batch on the job system and waits.
  void Run() const;
  int batchCount() const;
};

}  // namespace salvo
