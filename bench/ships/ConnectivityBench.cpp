// Labelling the fragment graph: the parallel frontier passes (ConnectionLabelling, what
// ConnectionJobComponent runs between its pauses) against a plain breadth-first search over
// a compressed-sparse-row copy of the same graph. The graph: 100,000 fragments in a
// 50 x 50 x 40 block, each linked to the fragments beside, above and below it (5.9
// neighbours on average), anchored at the middle of the bottom face: 90 frontiers of up to
// 2,400 nodes. A scattered graph of the same size (random links, 11 frontiers) is measured
// for comparison. Target: the parallel labelling at most 1.5 times the plain search. Wall
// time; buffers are reused between iterations, so only the passes over the flat arrays count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "engine/jobs/JobSystem.h"
#include "game/ships/ConnectionLabelling.h"

namespace salvo {
namespace {

constexpr int kX = 50, kY = 40, kZ = 50;
constexpr int kNodes = kX * kY * kZ;

int Index(int x, int y, int z) {
  return (y * kZ + z) * kX + x;
}
constexpr int kAnchorX = kX / 2, kAnchorZ = kZ / 2;

enum GraphKind { kBlock, kScattered };

struct Graph {
  std::vector<int> offsets;  // CSR: node i's neighbours are targets[offsets[i] .. offsets[i+1])
  std::vector<int> targets;
  int anchor = Index(kAnchorX, 0, kAnchorZ);

  explicit Graph(GraphKind kind) {
    if (kind == kBlock)
      BuildBlock();
    else
      BuildScattered();
  }

  // Each node linked both ways to 2 or 3 nodes drawn at random (5 neighbours on average):
  // a shallow graph with wide frontiers, for comparison.
  void BuildScattered() {
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> pick(0, kNodes - 1);
    std::vector<std::vector<int>> lists(kNodes);
    for (int i = 0; i < kNodes; ++i) {
      for (int e = 0; e < 2 + (i % 2); ++e) {
        const int j = pick(rng);
        if (j == i)
          continue;
        lists[static_cast<std::size_t>(i)].push_back(j);
        lists[static_cast<std::size_t>(j)].push_back(i);
      }
    }
    offsets.assign(1, 0);
    for (const std::vector<int>& list : lists) {
      targets.insert(targets.end(), list.begin(), list.end());
      offsets.push_back(static_cast<int>(targets.size()));
    }
  }

  void BuildBlock() {
    offsets.reserve(kNodes + 1);
    offsets.push_back(0);
    const int steps[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int y = 0; y < kY; ++y) {
      for (int z = 0; z < kZ; ++z) {
        for (int x = 0; x < kX; ++x) {
          for (const auto& s : steps) {
            const int nx = x + s[0], ny = y + s[1], nz = z + s[2];
            if (nx >= 0 && nx < kX && ny >= 0 && ny < kY && nz >= 0 && nz < kZ)
              targets.push_back(Index(nx, ny, nz));
          }
          offsets.push_back(static_cast<int>(targets.size()));
        }
      }
    }
  }
};

const Graph& TheGraph(int kind) {
  static const Graph block(kBlock), scattered(kScattered);
  return kind == kBlock ? block : scattered;
}

// The plain search over the CSR arrays.
struct PlainSearch {
  std::vector<int> labels = std::vector<int>(kNodes);
  std::vector<int> queue = std::vector<int>(kNodes);

  void Run(const Graph& g) {
    std::fill(labels.begin(), labels.end(), -1);
    int head = 0, tail = 0;
    queue[static_cast<std::size_t>(tail++)] = g.anchor;
    labels[static_cast<std::size_t>(g.anchor)] = 0;
    while (head < tail) {
      const int v = queue[static_cast<std::size_t>(head++)];
      const int next = labels[static_cast<std::size_t>(v)] + 1;
      for (int e = g.offsets[static_cast<std::size_t>(v)];
           e < g.offsets[static_cast<std::size_t>(v) + 1]; ++e) {
        const int k = g.targets[static_cast<std::size_t>(e)];
        if (labels[static_cast<std::size_t>(k)] == -1) {
          labels[static_cast<std::size_t>(k)] = next;
          queue[static_cast<std::size_t>(tail++)] = k;
        }
      }
    }
    benchmark::DoNotOptimize(labels.data());
  }
};

// The component's flat arrays of the same graph and its labelling passes.
struct FlatLabelling {
  std::vector<ConnectionData> connections;
  std::vector<ComponentData> components;
  ConnectionLabelling labelling;

  explicit FlatLabelling(const Graph& g) : connections(g.targets.size()), components(kNodes) {
    for (std::size_t e = 0; e < g.targets.size(); ++e)
      connections[e].connOutComponentIndex = g.targets[e];
    for (std::size_t i = 0; i < components.size(); ++i)
      components[i] = {g.offsets[i], g.offsets[i + 1] - g.offsets[i], -1};
  }
  void Run(const Graph& g) {
    for (ComponentData& c : components)
      c.componentConnectionId = -1;
    labelling.Begin(connections, components, g.anchor);
    labelling.RunToEnd();
    benchmark::DoNotOptimize(components.data());
  }
};

void BM_PlainBreadthFirstSearch(benchmark::State& state) {
  const Graph& g = TheGraph(static_cast<int>(state.range(0)));
  PlainSearch search;
  for (auto _ : state)
    search.Run(g);
  state.counters["nodes"] = kNodes;
  state.counters["edges"] = static_cast<double>(g.targets.size());
}

void BM_ParallelLabelling(benchmark::State& state) {
  const Graph& g = TheGraph(static_cast<int>(state.range(0)));
  JobSystem::SetWorkerCount(static_cast<int>(state.range(1)));
  FlatLabelling flat(g);
  for (auto _ : state)
    flat.Run(g);
  state.counters["passes"] = flat.labelling.passCount();
  state.counters["workers"] = JobSystem::WorkerCount();
  JobSystem::SetWorkerCount(0);
}

// Both in turn in every iteration, so that a busy machine slows both alike; reports the
// labelling's time over the search's. Also checks that both give the same labels.
void BM_LabellingOverSearch(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const Graph& g = TheGraph(static_cast<int>(state.range(0)));
  JobSystem::SetWorkerCount(static_cast<int>(state.range(1)));
  PlainSearch search;
  FlatLabelling flat(g);
  Clock::duration searchTime{}, labellingTime{};
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    search.Run(g);
    const Clock::time_point t1 = Clock::now();
    flat.Run(g);
    labellingTime += Clock::now() - t1;
    searchTime += t1 - t0;
  }
  for (std::size_t i = 0; i < flat.components.size(); ++i) {
    if (flat.components[i].componentConnectionId != search.labels[i]) {
      state.SkipWithError("the labelling and the search disagree");
      break;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["search_ms"] = std::chrono::duration<double, std::milli>(searchTime).count() / n;
  state.counters["labelling_ms"] =
      std::chrono::duration<double, std::milli>(labellingTime).count() / n;
  state.counters["ratio"] =
      static_cast<double>(labellingTime.count()) / static_cast<double>(searchTime.count());
  JobSystem::SetWorkerCount(0);
}

// Arguments: graph (0 block, 1 scattered); workers (0 the hardware default, 1, 2 as on a phone).
BENCHMARK(BM_PlainBreadthFirstSearch)
    ->ArgNames({"graph"})
    ->Arg(kBlock)
    ->Arg(kScattered)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ParallelLabelling)
    ->ArgNames({"graph", "workers"})
    ->ArgsProduct({{kBlock, kScattered}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LabellingOverSearch)
    ->ArgNames({"graph", "workers"})
    ->ArgsProduct({{kBlock, kScattered}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace salvo

BENCHMARK_MAIN();
