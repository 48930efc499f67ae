// Finding the fragments' neighbours at load, per shipped target class, the two ways side by
// side: the physics' trigger events from the enlarged copies (queued until the saver's load
// completes, then listed), the one pass over the boxes worked out afresh, and the pass taken
// from the layout cache (a reload). Each iteration builds the target (not timed), then times
// the main thread over the frames until every saver's load completed: the physics steps that
// take in the new colliders, the events and the registration. Headless, the real content.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/ContentCatalog.h"
#include "content/ContentLoader.h"
#include "content/ContentPrefabs.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Physics.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveRecord.h"
#include "engine/time/FrameLoop.h"
#include "game/core/GameLayers.h"
#include "game/ships/BattleshipSaver.h"
#include "game/ships/FragmentGraph.h"
#include "game/ships/ShipGroupConnectivity.h"

namespace salvo {
namespace {

enum Mode { kTriggerEvents, kOnePass, kOnePassCached };
const char* const kModes[] = {"trigger events", "one pass", "one pass, cached"};
constexpr int kMaxFrames = 30;

const std::vector<PrefabRef>& Targets() {
  static const std::vector<PrefabRef> targets = [] {
    ContentPrefabs::RegisterAll();
    ContentCatalog catalog;
    ContentLoader::Load(Content::DefaultDataDir(), catalog);
    return catalog.battleshipObjects;
  }();
  return targets;
}

bool LoadsCompleted(GameObject* root) {
  for (const BattleshipSaver* saver : root->GetComponentsInChildren<BattleshipSaver>())
    if (!saver->LoadOpCompleted)
      return false;
  return true;
}

void BM_FragmentGraph(benchmark::State& state) {
  const auto target = static_cast<std::size_t>(state.range(0));
  const auto mode = static_cast<Mode>(state.range(1));
  if (target >= Targets().size()) {
    state.SkipWithError("no such target");
    return;
  }
  const PrefabRef& prefab = Targets()[target];
  state.SetLabel((*prefab.params)["name"].get<std::string>() + ", " + kModes[mode]);
  Application::BeginRun(1);
  Physics::Install();
  GameLayers::Define();
  Prefs::DeleteAll();
  SaveFile::DeleteAll();
  ShipGroupConnectivity::useTriggerEvents = mode == kTriggerEvents;
  FragmentGraph::ClearCache();
  std::size_t links = 0;
  for (auto _ : state) {
    if (mode == kOnePass)
      FragmentGraph::ClearCache();
    GameObject* root = Prefabs::Instantiate(prefab);
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kMaxFrames && !LoadsCompleted(root); ++f)
      FrameLoop::RunFrame(FrameLoop::kHeadlessFrameSeconds);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    links = 0;
    for (const ShipGroupConnectivity* node : root->GetComponentsInChildren<ShipGroupConnectivity>())
      links += node->connectedPieces.size();
    Object::Destroy(root);
    FrameLoop::RunFrame(FrameLoop::kHeadlessFrameSeconds);
  }
  state.counters["links"] = static_cast<double>(links);
  ShipGroupConnectivity::useTriggerEvents = false;
  Application::EndRun();
}
BENCHMARK(BM_FragmentGraph)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1),
                   {kTriggerEvents, kOnePass, kOnePassCached}})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The pass alone over a built target's nodes (no cache), against the frames above.
void BM_FragmentGraphPass(benchmark::State& state) {
  const auto target = static_cast<std::size_t>(state.range(0));
  if (target >= Targets().size()) {
    state.SkipWithError("no such target");
    return;
  }
  const PrefabRef& prefab = Targets()[target];
  state.SetLabel((*prefab.params)["name"].get<std::string>());
  Application::BeginRun(1);
  Physics::Install();
  GameLayers::Define();
  GameObject* root = Prefabs::Instantiate(prefab);
  FrameLoop::RunFrame(FrameLoop::kHeadlessFrameSeconds);
  const std::vector<ShipGroupConnectivity*> nodes =
      root->GetComponentsInChildren<ShipGroupConnectivity>();
  std::size_t links = 0;
  for (auto _ : state)
    links = FragmentGraph::Compute(nodes).targets.size();
  state.counters["nodes"] = static_cast<double>(nodes.size());
  state.counters["links"] = static_cast<double>(links);
  Application::EndRun();
}
BENCHMARK(BM_FragmentGraphPass)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace salvo
