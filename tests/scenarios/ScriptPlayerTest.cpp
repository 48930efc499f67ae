// The testers' script file: steps are checked when it is read, and a bad one is reported
// with its index so the run can refuse to start.
#include "app/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

std::string Check(const std::string& text) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "salvo-script.json";
  std::ofstream(file) << text;
  std::string error;
  const bool ok = ScriptPlayer::Load(file.string(), error);
  std::filesystem::remove(file);
  return ok ? "ok" : error.substr(error.find(": ") + 2);
}

TEST(ScriptPlayerTest, StepsAreCheckedWithTheirIndex) {
  const std::pair<const char*, const char*> cases[] = {
      {R"([{"t": 0.5, "do": "down", "x": 540, "y": 900}, {"t": 1, "do": "dump"},
           {"t": 2, "do": "quit"}])",
       "ok"},
      {R"({"t": 1})", "is not a JSON array of steps"},
      {R"([{"t": 1, "do": "dump"}, {"t": 2, "do": "jump"}])",
       "step 1: do: unknown action \"jump\""},
      {R"([{"do": "up", "x": 1, "y": 2}])", "step 0: t: must be a number of seconds, 0 or more"},
      {R"([{"t": 1, "do": "move", "x": 1}])", "step 0: y: must be a number of pixels"},
      {R"([3])", "step 0: is not an object"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(Check(text), expected) << text;
}

TEST(ScriptPlayerTest, TheDumpListsTheTargetsShips) {
  testing::HeadlessGame game("dump-ships");
  ASSERT_TRUE(game.Begin(3));
  ASSERT_TRUE(game.RunUntilPhase(GameManager::Phase::waiting, 900));
  const nlohmann::json ships = nlohmann::json::parse(ScriptPlayer::StateJson()).at("ships");
  ASSERT_EQ(ships.size(), 1u) << "a fresh install's target is the patrol boat";
  EXPECT_EQ(ships[0],
            nlohmann::json({{"destroyed", false}, {"shipHealth", 1.0}, {"DamageCount", 0}}));
}

}  // namespace
}  // namespace salvo
