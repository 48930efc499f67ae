// The neighbour graph of every shipped target and camp: the one pass over the fragments'
// boxes finds, node for node, the neighbours the physics' trigger events find, on a first
// load, on a load that restores broken fragments and on one with a structure destroyed
// (from the layout cache then).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveRecord.h"
#include "game/core/GameLayers.h"
#include "game/core/StagedBuild.h"
#include "game/ships/Battleship.h"
#include "game/ships/BattleshipSaver.h"
#include "game/ships/FragmentGraph.h"
#include "game/ships/SavePiece.h"
#include "game/ships/ShipGroupConnectivity.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ShippedLayouts.h"

namespace salvo {
namespace {

using testing::ShippedLayout;
using testing::ShippedLayoutName;
using Layout = ShippedLayout;

std::vector<Layout> ShippedLayouts() {
  return testing::ShippedLayouts(true);
}

// Each node's neighbours as places in the target's node list, sorted, and whether it
// registered any (the trigger path lists them in the physics' order).
struct Graph {
  std::vector<std::vector<int>> neighbours;
  std::vector<bool> added;
  std::size_t links = 0;
  bool operator==(const Graph&) const = default;
};

class FragmentGraphTest : public testing::EngineFixture,
                          public ::testing::WithParamInterface<Layout> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Physics::Install();
    GameLayers::Define();
    ContentPrefabs::RegisterAll();
    Prefs::DeleteAll();
    SaveFile::DeleteAll();
  }
  void TearDown() override {
    ShipGroupConnectivity::useTriggerEvents = false;
    EngineFixture::TearDown();
  }

  // Builds the layout away from the origin and turned, as it stands in a level (staged: a
  // share a frame, as the level's target is), and runs frames until every saver's load
  // completed.
  GameObject* Load(bool triggerEvents, bool staged = false) {
    ShipGroupConnectivity::useTriggerEvents = triggerEvents;
    GameObject* root = nullptr;
    {
      std::optional<StagedBuild::Scope> staging;
      if (staged)
        staging.emplace();
      root = Prefabs::Instantiate(GetParam().prefab);
    }
    root->transform()->SetPositionAndRotation(Vector3(41.f, -2.5f, -73.f),
                                              Quaternion::Euler(0.f, 33.f, 0.f));
    if (auto* build = root->GetComponent<StagedBuild>()) {
      EXPECT_TRUE(staged);
      while (!build->finished()) {
        build->RunShare(400);
        Frames(1);
      }
      build->Finish();
    }
    Frames(6);
    for (const BattleshipSaver* saver : root->GetComponentsInChildren<BattleshipSaver>())
      EXPECT_TRUE(saver->LoadOpCompleted);
    return root;
  }

  static Graph Snapshot(GameObject* root) {
    const std::vector<ShipGroupConnectivity*> nodes =
        root->GetComponentsInChildren<ShipGroupConnectivity>(true);
    Graph graph;
    for (const ShipGroupConnectivity* node : nodes) {
      std::vector<int> places;
      for (const Ref<ShipGroupConnectivity>& n : node->connectedPieces) {
        const auto at = std::find(nodes.begin(), nodes.end(), n.get());
        places.push_back(at == nodes.end() ? -1 : static_cast<int>(at - nodes.begin()));
      }
      std::sort(places.begin(), places.end());
      graph.links += places.size();
      graph.neighbours.push_back(std::move(places));
      graph.added.push_back(node->connectionAdded);
    }
    return graph;
  }

  static Graph LoadAndSnapshot(FragmentGraphTest& test, bool triggerEvents, bool staged = false) {
    GameObject* root = test.Load(triggerEvents, staged);
    Graph graph = Snapshot(root);
    Object::Destroy(root);
    Frames(1);
    return graph;
  }

  static void ExpectSame(const Graph& expected, const Graph& actual) {
    ASSERT_EQ(expected.neighbours.size(), actual.neighbours.size());
    for (std::size_t i = 0; i < expected.neighbours.size(); ++i) {
      EXPECT_EQ(expected.neighbours[i], actual.neighbours[i]) << "node " << i;
      EXPECT_EQ(expected.added[i], actual.added[i]) << "node " << i;
    }
  }
};

TEST_P(FragmentGraphTest, OnePassFindsWhatTheTriggerCopiesFind) {
  FragmentGraph::ClearCache();
  const Graph triggered = LoadAndSnapshot(*this, true);
  ASSERT_GT(triggered.links, triggered.neighbours.size());  // a real graph, not an empty one
  const int computed = FragmentGraph::ComputeCount();
  const Graph passed = LoadAndSnapshot(*this, false);
  EXPECT_EQ(FragmentGraph::ComputeCount(), computed + 1);
  ExpectSame(triggered, passed);

  // Every seventh fragment broke off and was saved: the next load lowers them out of sight,
  // where they meet only each other.
  GameObject* root = Load(false);
  std::vector<SavePiece*> pieces = root->GetComponentsInChildren<SavePiece>(true);
  for (std::size_t i = 0; i < pieces.size(); i += 7)
    pieces[i]->pieceDie = true;
  for (BattleshipSaver* saver : root->GetComponentsInChildren<BattleshipSaver>())
    saver->SaveData();
  Object::Destroy(root);
  Frames(1);
  const Graph triggeredBroken = LoadAndSnapshot(*this, true);
  const Graph passedBroken = LoadAndSnapshot(*this, false);
  EXPECT_EQ(FragmentGraph::ComputeCount(), computed + 1);  // the layout's graph was reused
  ExpectSame(triggeredBroken, passedBroken);
  EXPECT_LT(triggeredBroken.links, triggered.links);
}

TEST_P(FragmentGraphTest, AStagedTargetFindsTheSameGraphWorkedOutBeforeItWakes) {
  FragmentGraph::ClearCache();
  const Graph triggered = LoadAndSnapshot(*this, true);
  const int computed = FragmentGraph::ComputeCount();
  const Graph staged = LoadAndSnapshot(*this, false, true);
  ExpectSame(triggered, staged);
  EXPECT_EQ(FragmentGraph::ComputeCount(), computed + 1);
  // A reload, built either way, takes it from the cache.
  ExpectSame(triggered, LoadAndSnapshot(*this, false, true));
  ExpectSame(triggered, LoadAndSnapshot(*this, false));
  EXPECT_EQ(FragmentGraph::ComputeCount(), computed + 1);
}

// Targets and camps of several structures.
class FragmentGraphGroupTest : public FragmentGraphTest {};

TEST_P(FragmentGraphGroupTest,
       AStructureDestroyedInAnEarlierAttemptMeetsNothingAndTheRestAsBefore) {
  FragmentGraph::ClearCache();
  GameObject* root = Load(false);  // caches the whole layout's graph
  const std::vector<Battleship*> structures = root->GetComponentsInChildren<Battleship>();
  ASSERT_GE(structures.size(), 2u);
  Prefs::SetInt(structures[0]->GetShipDestroyKey(0), 1);
  Object::Destroy(root);
  Frames(1);
  const Graph triggered = LoadAndSnapshot(*this, true);
  const int computed = FragmentGraph::ComputeCount();
  // The part that is on is taken from the whole layout's graph, built at once or over frames.
  ExpectSame(triggered, LoadAndSnapshot(*this, false));
  ExpectSame(triggered, LoadAndSnapshot(*this, false, true));
  EXPECT_EQ(FragmentGraph::ComputeCount(), computed);
  // The first load of the process may be the one with a structure destroyed: a warship
  // target, built over frames, works out the whole layout's graph before it wakes, which the
  // intact layout uses next; a camp (built at once) works out the part that is on.
  const bool prepared = GetParam().prefab.params->contains("ships");
  FragmentGraph::ClearCache();
  ExpectSame(triggered, LoadAndSnapshot(*this, false, true));
  EXPECT_EQ(FragmentGraph::ComputeCount(), computed + 1);
  Prefs::DeleteAll();
  ExpectSame(LoadAndSnapshot(*this, true), LoadAndSnapshot(*this, false));
  EXPECT_EQ(FragmentGraph::ComputeCount(), computed + (prepared ? 1 : 2));
}

INSTANTIATE_TEST_SUITE_P(Shipped, FragmentGraphTest, ::testing::ValuesIn(ShippedLayouts()),
                         ShippedLayoutName);

std::vector<Layout> ShippedGroups() {
  std::vector<Layout> groups = ShippedLayouts();
  std::erase_if(groups, [](const Layout& layout) {
    const nlohmann::json& params = *layout.prefab.params;
    return params.value("ships", nlohmann::json::array()).size() +
               params.value("structures", nlohmann::json::array()).size() <
           2;
  });
  return groups;
}

INSTANTIATE_TEST_SUITE_P(Shipped, FragmentGraphGroupTest, ::testing::ValuesIn(ShippedGroups()),
                         ShippedLayoutName);

}  // namespace
}  // namespace salvo
