#pragma once
// The parallel labelling job of the fragment graph and its plain records. The graph is flat:
// `ComponentData` per node (its label and its run of neighbour slots) and `ConnectionData` per
// neighbour slot. One job entry proposes a node's unlabelled neighbours for the next frontier.
#include <span>
#include <vector>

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

// One entry's proposals. Its storage is a slice of the pass's output buffer (the allocator),
// reserved before the jobs run, so no job allocates.
struct NonSharedJobDataGroup {
  int size = 0;
  NonSharedJobData* group = nullptr;
  int capacity = 0;

  void InitializeNativeArray(int length, NonSharedJobData* storage) {
    size = 0;
    group = storage;
    capacity = length;
  }
  void DisposeNativeArray() { *this = NonSharedJobDataGroup(); }
};

struct ConnectionJob {
  // Read only during a pass.
  std::span<const ConnectionData> connectionDataArray;
  std::span<const ComponentData> componentDataArrayRead;
  // Pass index at which each node is an input entry (-1: never yet). Nodes of the current
  // frontier are not proposed: they are labelled by this very pass.
  std::span<const int> frontierPassRead;
  int pass = 0;
  // Each job writes only its own entry and its own group.
  std::span<NonSharedJobData> nonSharedJobDataInArray;
  std::span<NonSharedJobDataGroup> nonSharedJobDataOutArray;

  void Execute(int jobIndex) const;
  // Runs Execute over every input entry on the job system (batches of up to 100) and waits.
  void Run() const;
};

}  // namespace salvo
