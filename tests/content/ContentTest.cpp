// The content data: the shipped files load and drive the gameplay scene; a bad file is
// refused with a message naming file, entry and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/ContentLoader.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/core/LevelManager.h"
#include "game/core/MissionManager.h"
#include "game/services/Pool.h"
#include "game/ui/CanvasManager.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Checks the content loader against the shipped files and against spoiled copies, then starts the
// game scene on that content. The fixture gives each test its own copy of the data folder; the
// refusal table spoils it row by row, and the other tests leave it alone. Each refusal is looked
// for twice: in the message Load returns, and in the log after Content::Install fails on the same
// folder. Assets and prefs are reached through static functions, so the fixture clears them after
// each test.
class ContentTest : public testing::EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    // The running test's name is part of the path, so tests of this fixture running in parallel
    // processes do not spoil each other's copy.
    dir = fs::temp_directory_path() /
          ("salvo-content-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::copy(Content::DefaultDataDir(), dir, fs::copy_options::recursive);
  }
  // Clears the assets and prefs while the engine fixture is still up, so the next test in the same
  // process does not start with leftovers.
  void TearDown() override {
    fs::remove_all(dir);
    AssetLoader::Reset();
    Prefs::DeleteAll();
    EngineFixture::TearDown();
  }
  // Parses the whole file before opening it for writing, because opening the output stream empties
  // it. A change that names a key the file lacks adds that key instead of failing, so a misspelt
  // key shows up only when the expected message does not come.
  void Edit(const std::string& file, const std::function<void(json&)>& change) {
    std::ifstream in(dir / file);
    json data = json::parse(in);
    change(data);
    std::ofstream(dir / file) << data.dump(2);
  }
  // Public, like Edit, because the table's lambdas reach it through a ContentTest reference.
  // Inside the derived class that TEST_F makes, a protected member could not be used that way.
  fs::path dir;
};

TEST_F(ContentTest, ShippedContentHasMissionsOfSeveralKindsAndTheirTracks) {
  ContentCatalog catalog;
  // Load returns the error text, so nullopt is the success value.
  ASSERT_EQ(ContentLoader::Load(Content::DefaultDataDir(), catalog), std::nullopt);
  EXPECT_GE(catalog.missions.size(), 3u);
  EXPECT_NE(catalog.missionTypes[0], catalog.missionTypes[1]);
  EXPECT_FALSE(catalog.battleshipObjects.empty());
  EXPECT_FALSE(catalog.campObjects.empty());
}

TEST_F(ContentTest, BadFilesAreRefusedNamingFileEntryAndField) {
  struct Case {
    const char* what;
    // Takes the fixture as a parameter, so a row can edit JSON, delete a file or overwrite one
    // with broken text.
    std::function<void(ContentTest&)> spoil;
    const char* message;
  };
  const Case cases[] = {
      {.what = "unknown kind",
       .spoil =
           [](ContentTest& t) {
             t.Edit("missions.json", [](json& d) { d["missions"][1]["kind"] = "Plane"; });
           },
       .message = "missions.json: missions[1]: kind: unknown mission kind 'Plane'"},
      {.what = "missing track list",
       .spoil = [](ContentTest& t) { fs::remove(t.dir / "tracks/Torpido.json"); },
       .message = "tracks/Torpido.json: file: -: missing track list"},
      {.what = "empty pool",
       .spoil =
           [](ContentTest& t) { t.Edit("pools.json", [](json& d) { d["pools"][1]["size"] = 0; }); },
       .message = "pools.json: pools[1]: size: must be at least 1, got 0"},
      {.what = "unknown pool prefab",
       .spoil =
           [](ContentTest& t) {
             t.Edit("pools.json", [](json& d) { d["pools"][0]["prefab"] = "fx/nothing"; });
           },
       .message = "pools.json: pools[0]: prefab: no prefab named 'fx/nothing'"},
      {.what = "field missing",
       .spoil =
           [](ContentTest& t) {
             t.Edit("missions.json", [](json& d) { d["missions"][0]["sky"].erase("zenith"); });
           },
       .message = "missions.json: missions[0].sky: zenith: missing"},
      {.what = "unknown camp structure",
       .spoil =
           [](ContentTest& t) {
             t.Edit("missions.json",
                    [](json& d) { d["campObjects"][1]["structures"][2]["kind"] = "castle"; });
           },
       .message =
           "missions.json: campObjects[1].structures[2]: kind: unknown camp structure 'castle'"},
      {.what = "target without a header",
       .spoil =
           [](ContentTest& t) {
             // Relies on the shipped file having at least six battleship targets; the index in the
             // message moves with the one edited here.
             t.Edit("missions.json", [](json& d) { d["battleshipObjects"][5].erase("header"); });
           },
       .message = "missions.json: battleshipObjects[5]: header: missing"},
      {.what = "camp without a header",
       .spoil =
           [](ContentTest& t) {
             t.Edit("missions.json", [](json& d) { d["campObjects"][0].erase("header"); });
           },
       .message = "missions.json: campObjects[0]: header: missing"},
      {.what = "no camps",
       .spoil =
           [](ContentTest& t) { t.Edit("missions.json", [](json& d) { d.erase("campObjects"); }); },
       .message = "missions.json: file: campObjects: missing"},
      {.what = "unknown terrain",
       .spoil =
           [](ContentTest& t) {
             t.Edit("missions.json", [](json& d) { d["missions"][2]["terrain"]["kind"] = "moon"; });
           },
       .message =
           "missions.json: missions[2].terrain: kind: unknown terrain 'moon' (shore or seabed)"},
      {.what = "not JSON",
       .spoil =
           [](ContentTest& t) { std::ofstream(t.dir / "tracks/Missile.json") << "{\"tracks\": ["; },
       .message = "tracks/Missile.json: file: -: not valid JSON"},
      {.what = "unknown scenery",
       .spoil =
           [](ContentTest& t) {
             t.Edit("tracks/Torpido.json", [](json& d) { d["tracks"][1]["scenery"] = "forest"; });
           },
       .message =
           "tracks/Torpido.json: tracks[1]: scenery: unknown scenery 'forest' (sea, underwater or "
           "sky)"},
      {.what = "unknown gate kind",
       .spoil =
           [](ContentTest& t) {
             t.Edit("tracks/Missile.json",
                    [](json& d) { d["tracks"][0]["gates"][2]["left"]["kind"] = "plus"; });
           },
       .message = "tracks/Missile.json: tracks[0].gates[2].left: kind: unknown gate kind 'plus'"},
      {.what = "division by nothing",
       .spoil =
           [](ContentTest& t) {
             // Replaces the whole side instead of one field, so kind and amount fit together and
             // only the zero divisor is wrong.
             t.Edit("tracks/Missile.json", [](json& d) {
               d["tracks"][0]["gates"][1]["right"] = {{"kind", "division"}, {"amount", 0}};
             });
           },
       .message = "tracks/Missile.json: tracks[0].gates[1].right: amount: division must be at "
                  "least 1, got 0"},
      {.what = "gold that pays no whole coins",
       .spoil =
           [](ContentTest& t) {
             // 12 is positive but leaves 2 when divided by 5, so this reaches the multiple-of-5
             // half of the rule.
             t.Edit("tracks/Atmospheric.json", [](json& d) {
               d["tracks"][2]["gates"][0]["left"] = {{"kind", "gold"}, {"amount", 12}};
             });
           },
       .message =
           "tracks/Atmospheric.json: tracks[2].gates[0].left: amount: gold must be a positive "
           "multiple of 5, got 12"},
      {.what = "amount not a whole number",
       .spoil =
           [](ContentTest& t) {
             t.Edit("tracks/Missile.json",
                    [](json& d) { d["tracks"][0]["gates"][0]["right"]["amount"] = 2.5; });
           },
       .message = "tracks/Missile.json: tracks[0].gates[0].right: amount: must be a whole number, "
                  "got 2.5"},
      {.what = "moving not a switch",
       .spoil =
           [](ContentTest& t) {
             t.Edit("tracks/Missile.json",
                    [](json& d) { d["tracks"][0]["gates"][0]["left"]["moving"] = "yes"; });
           },
       .message = "tracks/Missile.json: tracks[0].gates[0].left: moving: must be boolean"},
      {.what = "a gold gate that slides",
       .spoil =
           [](ContentTest& t) {
             // The right side of this pair is already a gold gate in the shipped track, so setting
             // the switch is enough to break the rule.
             t.Edit("tracks/Missile.json",
                    [](json& d) { d["tracks"][0]["gates"][0]["right"]["moving"] = true; });
           },
       .message =
           "tracks/Missile.json: tracks[0].gates[0].right: moving: gold gates stand still (only "
           "arithmetic gates slide)"},
      {.what = "pairs out of order",
       .spoil =
           [](ContentTest& t) {
             // The pair before stands at 120 m, so 100 m runs backwards. This gets its own
             // message, apart from the one for pairs that are in order but too close.
             t.Edit("tracks/Missile.json", [](json& d) { d["tracks"][0]["gates"][3]["at"] = 100; });
           },
       .message =
           "tracks/Missile.json: tracks[0].gates[3]: at: out of order: 100 m is not after the "
           "previous pair at 120 m"},
      {.what = "pairs too close",
       .spoil =
           [](ContentTest& t) {
             // 130.5 m is after the pair at 120 m, so the order is right, but the gap of 10.5 m is
             // below the 25 m needed.
             t.Edit("tracks/Missile.json",
                    [](json& d) { d["tracks"][0]["gates"][3]["at"] = 130.5; });
           },
       .message =
           "tracks/Missile.json: tracks[0].gates[3]: at: 130.5 m is only 10.5 m after the previous "
           "pair (25 m at least)"},
      {.what = "first pair too early",
       .spoil =
           [](ContentTest& t) {
             t.Edit("tracks/Missile.json", [](json& d) { d["tracks"][0]["gates"][0]["at"] = 12; });
           },
       .message =
           "tracks/Missile.json: tracks[0].gates[0]: at: 12 m is before 30 m, where the first pair "
           "may stand"},
      {.what = "pair beyond the path",
       .spoil =
           [](ContentTest& t) {
             // 355.1 m is the length of the shipped path, so changing the points of this track
             // changes the text expected here and in the next row.
             t.Edit("tracks/Missile.json", [](json& d) { d["tracks"][0]["gates"][7]["at"] = 500; });
           },
       .message = "tracks/Missile.json: tracks[0].gates[7]: at: 500 m is beyond the end of the "
                  "355.1 m path"},
      {.what = "pair too near the end",
       .spoil =
           [](ContentTest& t) {
             // 330 m is still on the path, but the last place allowed is 355.1 - 40 = 315.1 m, so
             // this reaches the end margin and not the rule about leaving the path.
             t.Edit("tracks/Missile.json", [](json& d) { d["tracks"][0]["gates"][7]["at"] = 330; });
           },
       .message =
           "tracks/Missile.json: tracks[0].gates[7]: at: 330 m is within 40 m of the end of the "
           "355.1 m path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The damage of the row before is still in the folder, and an earlier rule broken there could
    // hide the one under test, so each row begins with a new copy.
    fs::remove_all(dir);
    fs::copy(Content::DefaultDataDir(), dir, fs::copy_options::recursive);
    c.spoil(*this);
    ContentCatalog catalog;
    const auto error = ContentLoader::Load(dir, catalog);
    // Ends the whole test, not just this row, because the checks below dereference the error.
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(c.message), std::string::npos) << *error;
    // A refused load must not hand the caller missions from a half-read folder.
    EXPECT_TRUE(catalog.missions.empty());

    // Install reports only success or failure, so the reason is looked for in the log. The capture
    // is opened and closed within the row, around this one call.
    Log::StartCapture();
    EXPECT_FALSE(Content::Install(dir));
    EXPECT_TRUE(Log::CapturedContains(c.message));
    Log::StopCapture();
  }
}

TEST_F(ContentTest, TrackGatesGivesTheGatePairsOfAnEntryInOrder) {
  ContentCatalog catalog;
  ASSERT_EQ(ContentLoader::Load(Content::DefaultDataDir(), catalog), std::nullopt);
  // Refers to data reached through the catalog, so the catalog has to stay alive as long as track
  // is used.
  const json& track = *catalog.tracks[static_cast<std::size_t>(LevelType::Missile)][0].params;
  const std::vector<GatePair> pairs = ContentLoader::TrackGates(track);
  ASSERT_EQ(pairs.size(), track["gates"].size());
  // These values come from the first shipped Missile track, so changing its first or seventh pair
  // means changing them here too.
  EXPECT_EQ(pairs[0].at, 40.0);
  EXPECT_EQ(pairs[0].left.kind, GateKind::kAddition);
  EXPECT_EQ(pairs[0].left.amount, 4);
  EXPECT_EQ(pairs[0].right.kind, GateKind::kGold);
  EXPECT_EQ(pairs[0].right.amount, 25);
  EXPECT_FALSE(pairs[0].left.moving);
  EXPECT_TRUE(pairs[6].left.moving && pairs[6].right.moving);
  for (std::size_t i = 1; i < pairs.size(); ++i)
    EXPECT_GT(pairs[i].at, pairs[i - 1].at);

  // A track without gates has none; an entry the loader would refuse gives none, reported.
  EXPECT_TRUE(ContentLoader::TrackGates(json{{"name", "plain"}}).empty());
  // Spoils a copy, which leaves the catalog's own entry intact. Only pair 1 is bad, yet the result
  // must be empty and not a list holding just pair 0.
  json bad = track;
  bad["gates"][1]["right"]["kind"] = "plus";
  Log::StartCapture();
  EXPECT_TRUE(ContentLoader::TrackGates(bad).empty());
  EXPECT_TRUE(Log::CapturedContains("unknown gate kind 'plus'"));
}

TEST_F(ContentTest, FirstSceneLoadsTheGameSceneWithTheFirstMissionAndTrack) {
  // Starts from empty prefs, so values kept from an earlier run cannot affect which mission and
  // track come up.
  Prefs::DeleteAll();
  ASSERT_TRUE(Content::Install());
  AssetLoader::SetDeterministic(true, 2);
  // Drives the asset loader from the frame loop, with one Update carrying the frame number at the
  // start of each frame. The hook is added before the scene loads, so the first of the 90 frames
  // below already runs it.
  FrameLoop::AddHook(FrameStage::kFrameStart,
                     [] { AssetLoader::Update(static_cast<int>(Time::frameCount())); });
  ASSERT_TRUE(SceneManager::LoadSceneImmediate(Content::kFirstScene));
  Frames(90);
  // The name is checked only after the frames have run, since the scene asked for has to lead on
  // to GameScene by itself.
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GameScene");
  MissionManager* missions = MissionManager::Find();
  ASSERT_NE(missions, nullptr);
  ASSERT_TRUE(missions->currentMission);
  EXPECT_EQ(missions->currentMission->missionType, MissionType::Air);
  ASSERT_TRUE(LevelManager::Get().activeLevel);
  EXPECT_EQ(LevelManager::Get().activeLevel->gameObject()->name(), "Missile track 1");
  EXPECT_FALSE(CanvasManager::Get().whiteScreen->activeSelf());

  // The pools of pools.json, each filled to its size with visible copies.
  Pool* pool = Pool::Find();
  ASSERT_NE(pool, nullptr);
  // Repeats names and sizes from the shipped pools.json, so a change there has to be made here as
  // well.
  const std::pair<const char*, std::size_t> sizes[] = {{"explosion", 8}, {"gold", 20}};
  for (const auto& [name, size] : sizes) {
    SCOPED_TRACE(name);
    // Must stop the test if the name is absent, because the next line looks it up without another
    // check.
    ASSERT_TRUE(pool->SubPoolDictionary.ContainsKey(name));
    const GameObject* holder = pool->SubPoolDictionary.At(name);
    EXPECT_EQ(holder->transform()->children().size(), size);
    EXPECT_NE(holder->transform()->children().front()->gameObject()->GetComponent<MeshRenderer>(),
              nullptr);
  }
}

}  // namespace
}  // namespace salvo
