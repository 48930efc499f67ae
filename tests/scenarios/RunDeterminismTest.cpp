// Whole application runs through the same set-up as the executable.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Runtime.h"
#include "app/StateHash.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {

// Each test starts and ends the application more than once in one process, with the same data
// directory. One test compares scene hashes between runs that share or change the seed; the other
// reads back a preference that the earlier run stored. The directory name carries the test's name
// and is removed before and after each test.
class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() /
              ("salvo-run-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }

  std::uint64_t PlayDemo(std::uint64_t seed, int frames) {
    RunOptions options;
    options.headless = true;
    options.seed = seed;
    options.demo = "core";
    options.dataDir = dataDir.string();
    // ASSERT macros need a void function, so a failed start is only recorded here.
    EXPECT_TRUE(Runtime::Begin(options));
    EXPECT_EQ(Runtime::RunHeadless(frames), frames);
    const std::uint64_t hash = StateHash::OfScene();
    Runtime::End();
    return hash;
  }

  std::filesystem::path dataDir;
};

TEST_F(RunTest, ASeededHeadlessRunReplaysExactly) {
  // The later runs start with whatever the earlier ones left in dataDir, so equal hashes also mean
  // that those leftovers do not change the scene.
  const std::uint64_t first = PlayDemo(42, 300);
  EXPECT_EQ(PlayDemo(42, 300), first);
  EXPECT_NE(PlayDemo(43, 300), first) << "the seed must matter";
}

TEST_F(RunTest, PreferencesSurviveFromOneRunToTheNext) {
  RunOptions options;
  options.headless = true;
  options.seed = 1;
  options.dataDir = dataDir.string();
  options.scene = "Empty";  // no game: its money manager owns "money"
  ASSERT_TRUE(Runtime::Begin(options));
  Prefs::SetInt("money", 250);
  Storage::RequestCommit();  // what a result panel asks for; written at the frame's end
  Runtime::RunHeadless(1);
  Prefs::SetInt("mission", 3);  // an attempt under way when the game is left
  Runtime::End();

  ASSERT_TRUE(Runtime::Begin(options));
  EXPECT_EQ(Prefs::GetInt("money"), 250);
  EXPECT_FALSE(Prefs::HasKey("mission")) << "an unfinished attempt's changes are not kept";
  Runtime::End();
  EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.json"));
}

// A commit is written by the storage writer thread and announced in a later frame; going to
// the background (the system may end the process there) waits until it is on disk.
TEST_F(RunTest, GoingToTheBackgroundWaitsForTheLastCommit) {
  RunOptions options;
  options.headless = true;
  options.seed = 1;
  options.dataDir = dataDir.string();
  options.scene = "Empty";
  ASSERT_TRUE(Runtime::Begin(options));
  int announced = 0;
  Storage::committed().AddListener([&announced](std::uint64_t) { ++announced; });
  Prefs::SetInt("money", 300);
  Storage::RequestCommit();
  Runtime::RunHeadless(1);  // handed to the writer at the frame's end
  EXPECT_EQ(announced, 0);
  Application::NotifyPause(true);
  EXPECT_EQ(announced, 1);
  std::ifstream file(dataDir / "prefs.json");
  const std::string stored((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  EXPECT_NE(stored.find("\"money\":300"), std::string::npos);
  Application::NotifyPause(false);
  Runtime::End();
}

}  // namespace
}  // namespace salvo
