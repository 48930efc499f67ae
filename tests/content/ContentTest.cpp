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

class ContentTest : public testing::EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    dir = fs::temp_directory_path() /
          ("salvo-content-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::copy(Content::DefaultDataDir(), dir, fs::copy_options::recursive);
  }
  void TearDown() override {
    fs::remove_all(dir);
    AssetLoader::Reset();
    Prefs::DeleteAll();
    EngineFixture::TearDown();
  }
  void Edit(const std::string& file, const std::function<void(json&)>& change) {
    std::ifstream in(dir / file);
    json data = json::parse(in);
    change(data);
    std::ofstream(dir / file) << data.dump(2);
  }
  fs::path dir;
};

TEST_F(ContentTest, ShippedContentHasMissionsOfSeveralKindsAndTheirTracks) {
  ContentCatalog catalog;
  ASSERT_EQ(ContentLoader::Load(Content::DefaultDataDir(), catalog), std::nullopt);
  EXPECT_GE(catalog.missions.size(), 3u);
  EXPECT_NE(catalog.missionTypes[0], catalog.missionTypes[1]);
  EXPECT_FALSE(catalog.battleshipObjects.empty());
}

TEST_F(ContentTest, BadFilesAreRefusedNamingFileEntryAndField) {
  struct Case {
    const char* what;
    std::function<void(ContentTest&)> spoil;
    const char* message;
  };
  const Case cases[] = {
      {"unknown kind",
       [](ContentTest& t) {
         t.Edit("missions.json", [](json& d) { d["missions"][1]["kind"] = "Plane"; });
       },
       "missions.json: missions[1]: kind: unknown mission kind 'Plane'"},
      {"missing track list", [](ContentTest& t) { fs::remove(t.dir / "tracks/Torpido.json"); },
       "tracks/Torpido.json: file: -: missing track list"},
      {"empty pool",
       [](ContentTest& t) { t.Edit("pools.json", [](json& d) { d["pools"][1]["size"] = 0; }); },
       "pools.json: pools[1]: size: must be at least 1, got 0"},
      {"unknown pool prefab",
       [](ContentTest& t) {
         t.Edit("pools.json", [](json& d) { d["pools"][0]["prefab"] = "fx/nothing"; });
       },
       "pools.json: pools[0]: prefab: no prefab named 'fx/nothing'"},
      {"field missing",
       [](ContentTest& t) {
         t.Edit("missions.json", [](json& d) { d["missions"][0]["sky"].erase("zenith"); });
       },
       "missions.json: missions[0].sky: zenith: missing"},
      {"not JSON",
       [](ContentTest& t) { std::ofstream(t.dir / "tracks/Missile.json") << "{\"tracks\": ["; },
       "tracks/Missile.json: file: -: not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::copy(Content::DefaultDataDir(), dir, fs::copy_options::recursive);
    c.spoil(*this);
    ContentCatalog catalog;
    const auto error = ContentLoader::Load(dir, catalog);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(c.message), std::string::npos) << *error;
    EXPECT_TRUE(catalog.missions.empty());

    Log::StartCapture();
    EXPECT_FALSE(Content::Install(dir));
    EXPECT_TRUE(Log::CapturedContains(c.message));
    Log::StopCapture();
  }
}

TEST_F(ContentTest, FirstSceneLoadsTheGameSceneWithTheFirstMissionAndTrack) {
  Prefs::DeleteAll();
  ASSERT_TRUE(Content::Install());
  AssetLoader::SetDeterministic(true, 2);
  FrameLoop::AddHook(FrameStage::kFrameStart,
                     [] { AssetLoader::Update(static_cast<int>(Time::frameCount())); });
  ASSERT_TRUE(SceneManager::LoadSceneImmediate(Content::kFirstScene));
  Frames(90);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GameScene");
  MissionManager* missions = MissionManager::Instance();
  ASSERT_NE(missions, nullptr);
  ASSERT_TRUE(missions->currentMission);
  EXPECT_EQ(missions->currentMission->missionType, MissionType::Air);
  ASSERT_TRUE(LevelManager::instance->get()->activeLevel);
  EXPECT_EQ(LevelManager::instance->get()->activeLevel->gameObject()->name(), "Missile track 1");
  EXPECT_FALSE(CanvasManager::Instance()->whiteScreen->activeSelf());

  // The pools of pools.json, each filled to its size with visible copies.
  Pool* pool = Pool::Instance();
  ASSERT_NE(pool, nullptr);
  const std::pair<const char*, std::size_t> sizes[] = {{"explosion", 8}, {"gold", 20}};
  for (const auto& [name, size] : sizes) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(pool->SubPoolDictionary.ContainsKey(name));
    const GameObject* holder = pool->SubPoolDictionary.At(name);
    EXPECT_EQ(holder->transform()->children().size(), size);
    EXPECT_NE(holder->transform()->children().front()->gameObject()->GetComponent<MeshRenderer>(),
              nullptr);
  }
}

}  // namespace
}  // namespace salvo
