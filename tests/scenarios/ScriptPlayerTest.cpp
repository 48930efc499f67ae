// The testers' script file: steps are checked when it is read, and a bad one is reported
// with its index so the run can refuse to start.
#include "app/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SettingsPanel.h"
#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

// Script steps are built as JSON text, written to a temporary file and loaded through
// ScriptPlayer::Load, either to compare the error message or to play the steps in a running game.
// Loading comes first and Install starts the playing, so the pause test requires an "ok" before it
// goes on. The ship test needs no script and reads the state dump directly.
std::string Tap(double t, Vector2 at) {
  const std::string xy =
      R"(, "x": )" + std::to_string(at.x) + R"(, "y": )" + std::to_string(at.y) + "}";
  // For t = 1 this gives a down at 1 and an up at 1.05, joined by a comma without enclosing
  // brackets, so callers can string several taps into one array. The closing brace of both steps
  // comes from xy.
  return R"({"t": )" + std::to_string(t) + R"(, "do": "down")" + xy + R"(, {"t": )" +
         std::to_string(t + 0.05) + R"(, "do": "up")" + xy;
}

std::string Check(const std::string& text) {
  // A name of its own: CTest runs the tests of this file side by side.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("salvo-script-" + std::to_string(std::random_device()()) + ".json");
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
      {R"([{"t": 2, "do": "dump"}, {"t": 1, "do": "quit"}])",
       "step 1: t: before the step ahead of it (steps run in time order)"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(Check(text), expected) << text;
}

TEST(ScriptPlayerTest, AFolderOrAMissingFileIsOneError) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "salvo-script-folder.json";
  std::filesystem::create_directories(dir);
  std::string error;
  EXPECT_FALSE(ScriptPlayer::Load(dir.string(), error));
  EXPECT_EQ(error, dir.string() + ": is not a file");
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(ScriptPlayer::Load(dir.string(), error));
  EXPECT_EQ(error, dir.string() + ": does not exist");
}

// A dump describes whatever is there, at the start and end of every frame from the first
// (before any level) on through the launch, the run and its end.
TEST(ScriptPlayerTest, ADumpWorksOnEveryFrameFromTheStart) {
  testing::HeadlessGame game("dump-every-frame");
  ASSERT_TRUE(game.Begin(2));
  ASSERT_EQ(Check(R"([{"t": 0, "do": "dump"}])"), "ok");
  ScriptPlayer::Install();
  int dumps = 0;
  const auto dump = [&dumps] {
    const nlohmann::json state = nlohmann::json::parse(ScriptPlayer::StateJson());
    dumps += state.contains("levelId") ? 1 : 0;
  };
  FrameLoop::AddHook(FrameStage::kFrameStart, dump);
  FrameLoop::AddHook(FrameStage::kEndOfFrame, dump);
  ASSERT_TRUE(game.Launch());
  EXPECT_TRUE(game.RunUntil(
      [&] {
        return game.Reached(GameManager::Phase::strike) || game.Reached(GameManager::Phase::fail);
      },
      6000));
  EXPECT_GT(dumps, 1000);
}

// The settings panel pauses the game; the script's clock runs on through the pause, so a
// later step closes the panel and the game goes on.
TEST(ScriptPlayerTest, AStepClosesThePanelThatPausedTheGame) {
  testing::HeadlessGame game("script-pause");
  ASSERT_TRUE(game.Begin(1));
  ASSERT_TRUE(game.Launch());
  const SettingsPanel* panel = Scene::Current().FindObjectOfType<SettingsPanel>(true);
  ASSERT_NE(panel, nullptr);
  const auto at = [](const std::string& name) {
    for (const Button* button : Scene::Current().FindObjectsOfType<Button>(true))
      if (button->gameObject()->name() == name)
        return button->GetComponent<RectTransform>()->screenRect().center();
    ADD_FAILURE() << "no button " << name;
    return Vector2(0.f);
  };
  const Vector2 gear = at("settingsButton");
  const Vector2 close = at("closeButton");
  const double t = Time::time() + 0.2;
  const std::string text = std::string("[").append(Tap(t, gear)) + "," + Tap(t + 1.0, close) + "]";
  ASSERT_EQ(Check(text), "ok");
  ScriptPlayer::Install();

  ASSERT_TRUE(game.RunUntil([&] { return panel->gameObject()->activeSelf(); }, 120));
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_TRUE(game.RunUntil([&] { return !panel->gameObject()->activeSelf(); }, 180))
      << "the close step never came while the game was paused";
  EXPECT_GT(Time::timeScale(), 0.f);
}

TEST(ScriptPlayerTest, TheDumpListsTheTargetsShips) {
  testing::HeadlessGame game("dump-ships");
  ASSERT_TRUE(game.Begin(3));
  ASSERT_TRUE(game.RunUntilPhase(GameManager::Phase::waiting, 900));
  const nlohmann::json ships = nlohmann::json::parse(ScriptPlayer::StateJson()).at("ships");
  // The size is asserted before ships[0] is read, because indexing a const JSON array past its end
  // is undefined.
  ASSERT_EQ(ships.size(), 1u) << "a fresh install's target is the patrol boat";
  EXPECT_EQ(ships[0],
            nlohmann::json({{"destroyed", false}, {"shipHealth", 1.0}, {"DamageCount", 0}}));
}

}  // namespace
}  // namespace salvo
