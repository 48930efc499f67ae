#pragma once
// The real game run headless, for scenario tests and benchmarks: a fresh data folder of its
// own, the phases of the attempts seen so far, and helpers to run frames until something
// happens and to press the start guide as a player would.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "game/core/GameManager.h"

namespace salvo::testing {

class HeadlessGame {
 public:
  using Phase = GameManager::Phase;

  // `name` tells the data folders of concurrent runs apart.
  explicit HeadlessGame(const std::string& name);
  // Ends the run (if it began) and removes the data folder.
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Writes into `dir` a copy of the game's content with a boat mission inserted at `index`
  // (the game's own list has none until boats can be played) and returns `dir`.
  static std::filesystem::path ContentWithBoatMission(const std::filesystem::path& dir, int index);

  bool Begin(std::uint64_t seed);
  void End();

  // Runs frames until `done` holds, at most `limit`; whether it holds.
  static bool RunUntil(const std::function<bool()>& done, int limit);
  bool RunUntilPhase(Phase phase, int limit);
  bool Reached(Phase phase) const;
  // From a fresh start: waits for the first attempt, lets the loading cover go and taps the
  // start guide; true once the run is on.
  bool Launch();

  static Vector2 ScreenCentre();
  const std::filesystem::path& dataDir() const { return dataDir_; }

  std::string contentDir;  // set before Begin to play other content
  int screenWidth = 0;     // set before Begin for another screen (0: the 1080 x 1920 phone)
  int screenHeight = 0;
  std::vector<Phase> phases;
  Phase last = Phase::boat;  // the latest phase (boat until one is seen)

 private:
  std::filesystem::path dataDir_;
  bool running_ = false;
};

}  // namespace salvo::testing
