// Every setting the player can switch, and every combination stored in the preferences,
// lets the game start and play on: switching music on plays it, and the next start with
// music stored on plays it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "game/services/AudioManager.h"
#include "game/ui/SettingsPanel.h"
#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

using testing::HeadlessGame;

// Writes the preferences file the game reads at start.
void StorePrefs(const std::filesystem::path& dir, int sound, int haptic, int music) {
  std::filesystem::create_directories(dir);
  const nlohmann::json prefs = {
      {"version", 1},
      {"ints", {{"SoundActive", sound}, {"HapticActive", haptic}, {"MusicActive", music}}},
      {"floats", nlohmann::json::object()},
      {"strings", nlohmann::json::object()}};
  std::ofstream(dir / "prefs.json") << prefs.dump();
}

const AudioSource* MusicSource() {
  const AudioManager* manager = AudioManager::Find();
  return manager != nullptr ? manager->musicSource.get() : nullptr;
}

struct StoredSettings {
  const char* name;
  int sound, haptic, music;
};

class StoredSettingsTest : public ::testing::TestWithParam<StoredSettings> {};

TEST_P(StoredSettingsTest, TheGameStartsAndPlays) {
  const StoredSettings& stored = GetParam();
  HeadlessGame game(std::string("settings-") + stored.name);
  StorePrefs(game.dataDir(), stored.sound, stored.haptic, stored.music);
  ASSERT_TRUE(game.Begin(5));
  ASSERT_TRUE(game.Launch());
  const AudioSource* music = MusicSource();
  ASSERT_NE(music, nullptr) << "the game's AudioManager has no music source";
  EXPECT_EQ(music->isPlaying(), stored.music == 1);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, StoredSettingsTest,
    ::testing::Values(StoredSettings{"AllOn", 1, 1, 1}, StoredSettings{"AllOff", 0, 0, 0},
                      StoredSettings{"OnlyMusic", 0, 0, 1}, StoredSettings{"OnlySound", 1, 0, 0},
                      StoredSettings{"OddValues", 7, -3, 2}),
    [](const ::testing::TestParamInfo<StoredSettings>& testInfo) { return testInfo.param.name; });

TEST(StoredSettingsScenarioTest, SwitchingMusicOnPlaysItNowAndAtTheNextStart) {
  HeadlessGame game("settings-switch");
  ASSERT_TRUE(game.Begin(6));
  ASSERT_TRUE(game.Launch());
  SettingsPanel* panel = Scene::Current().FindObjectOfType<SettingsPanel>(true);
  ASSERT_NE(panel, nullptr);
  for (const bool on : {true, false, true}) {
    panel->SetMusic(on);
    Runtime::RunHeadless(2);
    ASSERT_NE(MusicSource(), nullptr);
    EXPECT_EQ(MusicSource()->isPlaying(), on);
  }
  for (const bool on : {false, true, false, true}) {
    panel->SetSound(on);
    panel->SetVibration(on);
    Runtime::RunHeadless(2);
  }
  game.End();

  // The stored switch starts the music again.
  ASSERT_TRUE(game.Begin(7));
  Runtime::RunHeadless(60);
  ASSERT_NE(MusicSource(), nullptr);
  EXPECT_TRUE(MusicSource()->isPlaying());
}

}  // namespace
}  // namespace salvo
