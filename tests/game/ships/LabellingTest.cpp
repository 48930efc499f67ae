#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/jobs/JobSystem.h"
#include "game/ships/ConnectionJobComponent.h"
#include "game/ships/ConnectionLabelling.h"
#include "game/ships/ConnectivityProcessor.h"
#include "tests/game/ships/ShipsFixture.h"

namespace salvo::testing {
namespace {

enum class Labeller { kQueue, kJobs };

struct GraphCase {
  std::string name;
  int nodes;
  std::vector<std::pair<int, int>> links;  // mutual
  std::vector<int> mainPieces;
  std::vector<int> queueLabels;
  std::vector<int> jobLabels;
};

// Node 0 is the anchor unless said otherwise; unlinked nodes keep -1.
const GraphCase kGraphs[] = {
    {.name = "ChainAndUnlinkedPair",
     .nodes = 5,
     .links = {{0, 1}, {1, 2}, {3, 4}},
     .mainPieces = {0},
     .queueLabels = {0, 1, 2, -1, -1},
     .jobLabels = {0, 1, 2, -1, -1}},
    // Both corners next to the anchor are 1 away, however the queue reaches them.
    {.name = "Triangle",
     .nodes = 4,
     .links = {{0, 1}, {0, 2}, {1, 2}, {2, 3}},
     .mainPieces = {0},
     .queueLabels = {0, 1, 1, 2},
     .jobLabels = {0, 1, 1, 2}},
    // The queue seeds every main piece, the jobs only the first.
    {.name = "TwoAnchors",
     .nodes = 4,
     .links = {{0, 1}, {2, 3}},
     .mainPieces = {0, 2},
     .queueLabels = {0, 1, 0, 1},
     .jobLabels = {0, 1, -1, -1}},
};

class LabellingTest : public ShipsFixture,
                      public ::testing::WithParamInterface<std::tuple<Labeller, GraphCase>> {};

TEST_P(LabellingTest, LabelsAreHopDistancesFromTheAnchors) {
  const auto& [labeller, graph] = GetParam();
  GameObject* ship = GameObject::Create("ship");
  ship->SetActive(false);  // built like a prefab: every node exists before any starts
  std::vector<ShipGroupConnectivity*> nodes;
  for (int i = 0; i < graph.nodes; ++i)
    nodes.push_back(Fragment(std::string("n").append(std::to_string(i)), Vector3(5.f * i, 0, 0),
                             ship->transform()));
  for (const auto& [a, b] : graph.links) {
    nodes[a]->connectedPieces.emplace_back(nodes[b]);
    nodes[b]->connectedPieces.emplace_back(nodes[a]);
  }
  for (int m : graph.mainPieces)
    nodes[m]->MainPiece = true;
  if (labeller == Labeller::kQueue)
    ship->AddComponent<ConnectivityProcessor>()->OnValidate();
  else
    ship->AddComponent<ConnectionJobComponent>()->OnValidate();
  ship->SetActive(true);

  Frames(120);  // 2 s: the 0.5 s start and every frame or pass after it
  const std::vector<int>& expected =
      labeller == Labeller::kQueue ? graph.queueLabels : graph.jobLabels;
  for (int i = 0; i < graph.nodes; ++i)
    EXPECT_EQ(nodes[i]->pieceId, expected[i]) << "node " << i;
}

INSTANTIATE_TEST_SUITE_P(Graphs, LabellingTest,
                         ::testing::Combine(::testing::Values(Labeller::kQueue, Labeller::kJobs),
                                            ::testing::ValuesIn(kGraphs)),
                         [](const auto& testInfo) {
                           return std::string(std::get<0>(testInfo.param) == Labeller::kQueue
                                                  ? "Queue"
                                                  : "Jobs") +
                                  std::get<1>(testInfo.param).name;
                         });

// Flat graphs with one-way links, built as neighbour lists; node 0 is the seed.
struct FlatGraphCase {
  std::string name;
  std::vector<std::vector<int>> (*build)();
  bool someUnreached;  // the seed does not reach every node
};

// 30,000 nodes with 3 random out-links each: frontiers wide enough to run on several threads,
// and some nodes the seed never reaches.
std::vector<std::vector<int>> RandomOneWay() {
  constexpr int kNodes = 30000;
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> pick(0, kNodes - 1);
  std::vector<std::vector<int>> out(kNodes);
  for (int i = 0; i < kNodes; ++i) {
    for (int e = 0; e < 3; ++e) {
      const int j = pick(rng);
      if (j != i)
        out[i].push_back(j);
    }
  }
  return out;
}

// The seed links to 20,000 nodes that all link to the same 8 hubs, so jobs on different
// threads race for the hubs; a chain of 50 hangs off the hubs, and the hubs link back.
std::vector<std::vector<int>> SharedHubs() {
  constexpr int kWide = 20000, kHubs = 8, kChain = 50;
  std::vector<std::vector<int>> out(1 + kWide + kHubs + kChain);
  for (int w = 1; w <= kWide; ++w) {
    out[0].push_back(w);
    for (int h = 0; h < kHubs; ++h)
      out[w].push_back(1 + kWide + h);
  }
  for (int h = 0; h < kHubs; ++h) {
    out[1 + kWide + h] = {1 + h, 1 + kWide + kHubs};
  }
  for (int c = 0; c + 1 < kChain; ++c)
    out[1 + kWide + kHubs + c].push_back(1 + kWide + kHubs + c + 1);
  return out;
}

const FlatGraphCase kFlatGraphs[] = {
    {.name = "RandomOneWay", .build = RandomOneWay, .someUnreached = true},
    {.name = "SharedHubs", .build = SharedHubs, .someUnreached = false}};

class ConnectionLabellingTest : public ::testing::TestWithParam<FlatGraphCase> {
 protected:
  void TearDown() override { JobSystem::SetWorkerCount(0); }
};

// The flat labelling against a plain breadth-first search, on one thread and on several.
TEST_P(ConnectionLabellingTest, MatchesBreadthFirstSearchOnAnyWorkerCount) {
  const std::vector<std::vector<int>> out = GetParam().build();
  const int nodes = static_cast<int>(out.size());
  std::vector<ConnectionData> connections;
  std::vector<ComponentData> components(nodes);
  for (int i = 0; i < nodes; ++i) {
    components[i] = {static_cast<int>(connections.size()), static_cast<int>(out[i].size()), -1};
    for (int j : out[i])
      connections.push_back({0, j});
  }
  std::vector<int> expected(nodes, -1);
  std::deque<int> queue{0};
  expected[0] = 0;
  while (!queue.empty()) {
    const int v = queue.front();
    queue.pop_front();
    for (int j : out[v]) {
      if (expected[j] == -1) {
        expected[j] = expected[v] + 1;
        queue.push_back(j);
      }
    }
  }
  ASSERT_EQ(std::count(expected.begin(), expected.end(), -1) != 0, GetParam().someUnreached);

  for (int workers : {1, 2, 8}) {
    JobSystem::SetWorkerCount(workers);
    for (ComponentData& c : components)
      c.componentConnectionId = -1;
    ConnectionLabelling labelling;
    labelling.Begin(connections, components, 0);
    labelling.RunToEnd();
    for (int i = 0; i < nodes; ++i)
      ASSERT_EQ(components[i].componentConnectionId, expected[i]) << workers << " node " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Graphs, ConnectionLabellingTest, ::testing::ValuesIn(kFlatGraphs),
                         [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
}  // namespace salvo::testing
