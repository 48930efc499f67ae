// The autoplay through the same set-up as the executable: a fixed seed replays exactly with
// one worker thread or several, its report follows the attempts (completions and failures,
// the mission counter advancing), and a mission the game never starts is reported as a hang.
#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "app/StateHash.h"
#include "engine/jobs/JobSystem.h"
#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

struct Played {
  int status = -1;
  std::uint64_t hash = 0;
  std::vector<std::string> lines;
};

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir =
        std::filesystem::temp_directory_path() /
        ("salvo-autoplay-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    JobSystem::SetWorkerCount(0);
    std::filesystem::remove_all(dataDir);
  }

  // A fresh install (or the given preferences) played by the bot.
  Played Play(const AutoplayOptions& options, int workers, const std::string& prefs = {},
              const std::string& contentDir = {}) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    if (!prefs.empty())
      std::ofstream(dataDir / "prefs.json") << prefs;
    RunOptions run;
    run.headless = true;
    run.seed = options.seed;
    run.dataDir = dataDir.string();
    run.contentDir = contentDir;
    Played played;
    if (!Runtime::Begin(run)) {
      ADD_FAILURE() << "the run did not begin";
      return played;
    }
    JobSystem::SetWorkerCount(workers);
    std::FILE* out = std::tmpfile();
    played.status = Autoplay::Play(options, out);
    played.hash = StateHash::Compute(dataDir);
    Runtime::End();
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;)
      text += static_cast<char>(c);
    std::fclose(out);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      played.lines.push_back(line);
    return played;
  }

  std::filesystem::path dataDir;
};

TEST_F(AutoplayTest, AFixedSeedReplaysExactlyWithOneOrSeveralWorkers) {
  AutoplayOptions options;
  options.attempts = 3;
  options.seed = 1;
  // Run twice: on the calling thread alone, then with several workers.
  const Played first = Play(options, 1);
  ASSERT_EQ(first.status, 0);
  const Played threaded = Play(options, 4);
  EXPECT_EQ(threaded.hash, first.hash) << "the replay or the worker threads changed the game";
  EXPECT_EQ(threaded.lines, first.lines);

  // One line per attempt, then the summary.
  const std::regex line(
      "attempt ([0-9]+) mission ([0-9]+) kind (Air|Underwater|Camp|CampUnderwater) track [0-9]+ "
      "result (complete|fail) missiles -?[0-9]+ kills [0-9]+ rewards [0-9]+ money [0-9]+ "
      "frames [0-9]+");
  ASSERT_EQ(first.lines.size(), 4u);
  int complete = 0, fail = 0, lastMission = 0;
  for (int i = 0; i < 3; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(first.lines[static_cast<std::size_t>(i)], m, line))
        << first.lines[static_cast<std::size_t>(i)];
    EXPECT_EQ(std::stoi(m[1]), i + 1);
    EXPECT_GE(std::stoi(m[2]), lastMission) << "the mission counter went back";
    lastMission = std::stoi(m[2]);
    (m[4] == "complete" ? complete : fail) += 1;
  }
  EXPECT_GT(complete, 0);
  EXPECT_GT(fail, 0) << "seed 1 plays one attempt carelessly";
  EXPECT_GT(lastMission, 0) << "a completed mission moves the counter on";
  EXPECT_EQ(first.lines[3], "autoplay 3 attempts " + std::to_string(complete) + " complete " +
                                std::to_string(fail) + " fail");
}

TEST_F(AutoplayTest, AMissionTheGameNeverStartsIsAHang) {
  // Boat missions have no play yet (the game's own list has none): the launch hold starts
  // nothing.
  AutoplayOptions options;
  options.attempts = 1;
  options.seed = 2;
  options.hangSeconds = 20.0;
  const std::filesystem::path content = dataDir.string() + "-content";
  testing::HeadlessGame::ContentWithBoatMission(content, 3);
  const Played played =
      Play(options, 1, R"({"version":1,"ints":{"mission":3},"floats":{},"strings":{}})",
           content.string());
  std::filesystem::remove_all(content);
  EXPECT_EQ(played.status, Autoplay::kExitHang);
  ASSERT_FALSE(played.lines.empty());
  EXPECT_EQ(played.lines.back(), "autoplay 0 attempts 0 complete 0 fail");
}

}  // namespace
}  // namespace salvo
