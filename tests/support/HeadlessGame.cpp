/*
 * Drives the game's runtime frame by frame and records every phase it announces. Begin starts a
 * run on the instance's own folder and subscribes to the phases; RunUntilPhase and Launch then
 * poll that record. End stops the run but keeps folder and record, so another Begin carries on
 * from what was stored.
 */
#include "tests/support/HeadlessGame.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "app/Runtime.h"
#include "content/Content.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/time/Time.h"

namespace salvo::testing {

namespace {
// Frames for the first attempt to set up, the cover to close, and the launch to end.
constexpr int kSetUpFrames = 600, kCoverFrames = 60, kLaunchFrames = 600;
}  // namespace

// The random suffix keeps runs with the same name apart.
HeadlessGame::HeadlessGame(const std::string& name)
    : dataDir_(std::filesystem::temp_directory_path() /
               ("salvo-" + name + "-" + std::to_string(std::random_device()()))) {
  std::filesystem::remove_all(dataDir_);
}

HeadlessGame::~HeadlessGame() {
  // The run ends first, so that nothing is still using the folder when it is deleted.
  End();
  std::filesystem::remove_all(dataDir_);
}

std::filesystem::path HeadlessGame::ContentWithBoatMission(const std::filesystem::path& dir,
                                                           int index) {
  std::filesystem::remove_all(dir);
  std::filesystem::copy(Content::DefaultDataDir(), dir, std::filesystem::copy_options::recursive);
  nlohmann::json data;
  std::ifstream(dir / "missions.json") >> data;
  nlohmann::json& missions = data["missions"];
  nlohmann::json boat = nlohmann::json::object();
  boat["kind"] = "Boat";
  boat["environment"] = "Arctic";
  boat["endGameHeader"] = "HOLD THE LINE!";
  boat["sky"] = {{"horizon", "#e4eef5"}, {"zenith", "#8fb3cf"}};
  boat["water"] = {{"color", "#2b5d7a"}, {"level", 0.0}};
  // `index` must lie between 0 and the number of missions; the ones from there on move up by one.
  missions.insert(missions.begin() + index, boat);
  std::ofstream(dir / "missions.json") << data.dump(2);
  return dir;
}

bool HeadlessGame::Begin(std::uint64_t seed) {
  RunOptions options;
  options.headless = true;
  options.seed = seed;
  options.dataDir = dataDir_.string();
  options.contentDir = contentDir;
  options.screenWidth = screenWidth;
  options.screenHeight = screenHeight;
  running_ = Runtime::Begin(options);
  // The listener holds `this`, so the object must outlive the run; the destructor's End ensures
  // it.
  if (running_)
    GameManager::OnPhaseChanged->AddListener([this](Phase phase) {
      phases.push_back(phase);
      last = phase;
    });
  return running_;
}

void HeadlessGame::End() {
  if (running_)
    Runtime::End();
  running_ = false;
}

bool HeadlessGame::RunUntil(const std::function<bool()>& done, int limit) {
  // `done` is asked before each frame and once more at the end, so it must bear a repeated call. A
  // limit of 0 runs no frame.
  for (int i = 0; i < limit && !done(); ++i)
    Runtime::RunHeadless(1);
  return done();
}

bool HeadlessGame::RunUntilPhase(Phase phase, int limit) {
  return RunUntil([this, phase] { return Reached(phase); }, limit);
}

bool HeadlessGame::Reached(Phase phase) const {
  return std::find(phases.begin(), phases.end(), phase) != phases.end();
}

bool HeadlessGame::Launch() {
  if (!RunUntilPhase(Phase::waiting, kSetUpFrames))
    return false;
  Runtime::RunHeadless(kCoverFrames);
  Input::Play(TouchScript().Tap(Time::unscaledTime() + 0.05, ScreenCentre()));
  return RunUntilPhase(Phase::run, kLaunchFrames);
}

Vector2 HeadlessGame::ScreenCentre() {
  return Vector2(Screen::width() / 2.f, Screen::height() / 2.f);
}

}  // namespace salvo::testing
