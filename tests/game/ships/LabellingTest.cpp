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
    {"ChainAndUnlinkedPair",
     5,
     {{0, 1}, {1, 2}, {3, 4}},
     {0},
     {0, 1, 2, -1, -1},
     {0, 1, 2, -1, -1}},
    // Both corners next to the anchor are 1 away, however the queue reaches them.
    {"Triangle", 4, {{0, 1}, {0, 2}, {1, 2}, {2, 3}}, {0}, {0, 1, 1, 2}, {0, 1, 1, 2}},
    // The queue seeds every main piece, the jobs only the first.
    {"TwoAnchors", 4, {{0, 1}, {2, 3}}, {0, 2}, {0, 1, 0, 1}, {0, 1, -1, -1}},
};

class LabellingTest : public ShipsFixture,
                      public ::testing::WithParamInterface<std::tuple<Labeller, GraphCase>> {};

TEST_P(LabellingTest, LabelsAreHopDistancesFromTheAnchors) {
  const auto& [labeller, graph] = GetParam();
  GameObject* ship = GameObject::Create("ship");
  ship->SetActive(false);  // built like a prefab: every node exists before any starts
  std::vector<ShipGroupConnectivity*> nodes;
  for (int i = 0; i < graph.nodes; ++i)
    nodes.push_back(Fragment("n" + std::to_string(i), Vector3(5.f * i, 0, 0), ship->transform()));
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
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Labeller::kQueue
                                                  ? "Queue"
                                                  : "Jobs") +
                                  std::get<1>(info.param).name;
                         });

// The flat labelling on a larger graph with one-way links, against a plain breadth-first
// search, on one thread and on several.
TEST(ConnectionLabellingTest, MatchesBreadthFirstSearchOnAnyWorkerCount) {
  constexpr int kNodes = 30000;  // wide enough frontiers to run on several threads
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
  std::vector<ConnectionData> connections;
  std::vector<ComponentData> components(kNodes);
  for (int i = 0; i < kNodes; ++i) {
    components[i] = {static_cast<int>(connections.size()), static_cast<int>(out[i].size()), -1};
    for (int j : out[i])
      connections.push_back({0, j});
  }
  std::vector<int> expected(kNodes, -1);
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
  ASSERT_NE(std::count(expected.begin(), expected.end(), -1), 0) << "some node unreached";

  for (int workers : {1, 4}) {
    JobSystem::SetWorkerCount(workers);
    for (ComponentData& c : components)
      c.componentConnectionId = -1;
    ConnectionLabelling labelling;
    labelling.Begin(connections, components, 0);
    labelling.RunToEnd();
    for (int i = 0; i < kNodes; ++i)
      ASSERT_EQ(components[i].componentConnectionId, expected[i]) << workers << " node " << i;
  }
  JobSystem::SetWorkerCount(0);
}

}  // namespace
}  // namespace salvo::testing
