#pragma once
// The parallel labelling job of the fragment graph and its plain records. The graph is flat:
// `ComponentData` per node (its label and its run of neighbour slots) and `ConnectionData` per
// neighbour slot. One job entry proposes a node's unlabelled neighbours for the next frontier.
// A job claims each unlabelled neighbour it proposes by writing the job's own claim mark
// (ClaimMark, below -1) into the neighbour's label; when several parents reach a node in one
// pass, the last mark written wins and only that parent's proposal enters the next frontier,
// where the real label replaces the mark. So every node is processed once: processing it once
// per parent would make frontiers grow with the number of shortest paths, which explodes on a
// lattice of fragments. Marks are relaxed atomic stores, not read-modify-writes, so the jobs'
// cache misses still overlap.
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
  // Read only during a pass, apart from the claim marks the jobs write (atomically).
  std::span<const ConnectionData> connectionDataArray;
  std::span<ComponentData> componentDataArrayRead;
  // Each job writes only its own entry and its own group.
  std::span<NonSharedJobData> nonSharedJobDataInArray;
  std::span<NonSharedJobDataGroup> nonSharedJobDataOutArray;

  // Claims are marks when the entries run on several threads; on one thread the first claim
  // is final, so the job writes the label itself.
  bool markClaims = true;

  // The mark a parent node's entry leaves in the labels it claims; never -1 or a label.
  static int ClaimMark(int parentIndex) { return -2 - parentIndex; }

  void Execute(int jobIndex) const;
  // Runs Execute over every input entry on the job system in batches of `batch` entries and
  // waits (a batch as large as the input runs on the calling thread).
  void Run(int batch) const;
};

}  // namespace salvo
