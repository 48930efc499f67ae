/*
 * Reads timed steps from a JSON file and plays them into the running game as touches, printed
 * state lines or a quit. Load checks and stores the steps, Install rewinds to the first one and
 * hooks PlayDue into the start of the frame, and PlayDue then runs whatever has come due. They
 * share the variables below, so there is one script per process, and Load has to come before the
 * frames that play it. StateJson gathers its values from the game's managers on demand and checks
 * each Find result for null before using it.
 */
#include "app/ScriptPlayer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Mission.h"
#include "game/core/MissionManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/Playerstats.h"
#include "game/run/MissileManager.h"
#include "game/ships/Battleship.h"
#include "game/ships/BattleshipBase.h"
#include "game/strike/PlayerShooter.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/CanvasManager.h"

namespace salvo {

namespace {
using nlohmann::json;

enum class Do { kDown, kMove, kUp, kDump, kQuit };
// The position is filled in for touch actions only; dump and quit steps leave it at zero.
struct Step {
  double t = 0.0;
  Do action = Do::kDown;
  Vector2 position{0.f};
};

std::vector<Step> steps;
// Index of the first step not yet played; it equals steps.size() once the script is finished.
std::size_t next = 0;
// Only the pointer is kept, so the text PhaseName returns has to outlive it.
const char* phase = "none";
// Seconds the game spent paused (time scale 0): the script's clock runs on through them,
// so a script can close a panel that pauses the game.
double pausedSeconds = 0.0;

// On failure the problem text holds just the complaint; Load puts the file and step index in front
// and drops the half-filled step.
bool Parse(const json& item, Step& step, std::string& problem) {
  if (!item.is_object()) {
    problem = "is not an object";
    return false;
  }
  // The contains test has to come first, because operator[] on a const json object must not be
  // given a missing key.
  if (!item.contains("t") || !item["t"].is_number() || item["t"].get<double>() < 0.0) {
    problem = "t: must be a number of seconds, 0 or more";
    return false;
  }
  step.t = item["t"].get<double>();
  const std::string action = item.contains("do") && item["do"].is_string() ? item["do"] : "";
  // A new action needs an enum value, a row here and a case in PlayDue.
  const std::pair<const char*, Do> actions[] = {{"down", Do::kDown},
                                                {"move", Do::kMove},
                                                {"up", Do::kUp},
                                                {"dump", Do::kDump},
                                                {"quit", Do::kQuit}};
  bool known = false;
  for (const auto& [name, value] : actions)
    if (action == name) {
      step.action = value;
      known = true;
    }
  if (!known) {
    problem = "do: unknown action \"" + action + "\"";
    return false;
  }
  if (step.action == Do::kDown || step.action == Do::kMove || step.action == Do::kUp) {
    for (const char* axis : {"x", "y"})
      if (!item.contains(axis) || !item[axis].is_number()) {
        problem = std::string(axis) + ": must be a number of pixels";
        return false;
      }
    step.position = Vector2(item["x"].get<float>(), item["y"].get<float>());
  }
  return true;
}

// Touches due in the same frame are collected into one TouchScript and handed to Input once, after
// the loop.
void PlayDue() {
  TouchScript touches;
  bool any = false;
  // Game time stands still at scale 0, so real time is added instead. Paused at 5 s for 2 real
  // seconds, the script clock reaches 7 and a step at t 6 plays during the pause. The clock stays
  // 2 s ahead afterwards.
  if (Time::timeScale() == 0.f)
    pausedSeconds += Time::unscaledDeltaTime();
  const double now = Time::time() + pausedSeconds;
  // The small tolerance lets a step at 0.3 play when the summed frame times come to 0.2999999.
  while (next < steps.size() && steps[next].t <= now + 1e-6) {
    const Step& step = steps[next++];
    switch (step.action) {
      case Do::kDown:
        touches.Down(0.0, step.position);
        any = true;
        break;
      case Do::kMove:
        touches.Move(0.0, step.position);
        any = true;
        break;
      case Do::kUp:
        touches.Up(0.0, step.position);
        any = true;
        break;
      case Do::kDump:
        // Touches collected earlier in this loop have not reached Input yet, so the line shows the
        // state before them.
        std::printf("state %s\n", ScriptPlayer::StateJson().c_str());
        // Flushed at once, so that a program reading the output through a pipe gets the line
        // without waiting for the buffer to fill.
        std::fflush(stdout);
        break;
      case Do::kQuit:
        Application::Quit();
        break;
    }
  }
  if (any)
    Input::Play(std::move(touches));
}
}  // namespace

bool ScriptPlayer::Load(const std::string& path, std::string& error) {
  steps.clear();
  next = 0;
  std::error_code code;
  // The error_code overloads report trouble through code instead of throwing.
  if (!std::filesystem::is_regular_file(path, code)) {
    error = path + (std::filesystem::exists(path, code) ? ": is not a file" : ": does not exist");
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  // The last argument turns exceptions off; malformed text comes back as a discarded value, tested
  // next.
  const json data = json::parse(in, nullptr, false);
  if (data.is_discarded() || !data.is_array()) {
    error = path + ": is not a JSON array of steps";
    return false;
  }
  for (std::size_t i = 0; i < data.size(); ++i) {
    Step step;
    std::string problem;
    if (!Parse(data[i], step, problem)) {
      error = path + ": step " + std::to_string(i) + ": " + problem;
      return false;
    }
    // Steps play in the order of the file, each once it is due.
    if (!steps.empty() && step.t < steps.back().t) {
      error = path + ": step " + std::to_string(i) +
              ": t: before the step ahead of it (steps run in time order)";
      return false;
    }
    // The list stays sorted by time, which lets PlayDue stop at the first step not yet due. Equal
    // times are accepted and keep their file order.
    steps.push_back(step);
  }
  return true;
}

// Resets the position and the pause clock but keeps the loaded steps.
void ScriptPlayer::Install() {
  next = 0;
  pausedSeconds = 0.0;
  phase = "none";
  GameManager::OnPhaseChanged->AddListener(
      [](GameManager::Phase p) { phase = GameManager::PhaseName(p); });
  // Before input sampling, so a step's touch is seen in the frame it is due.
  FrameLoop::AddHook(FrameStage::kFrameStart, PlayDue);
}

// The json type keeps its keys sorted, so the output order is alphabetical, not the order of
// assignment; dump without an indent gives a single line.
std::string ScriptPlayer::StateJson() {
  json state;
  state["phase"] = phase;
  const MissionManager* missions = MissionManager::Find();
  const Mission* mission = missions != nullptr ? missions->currentMission.get() : nullptr;
  state["mission"] = missions != nullptr ? missions->currentMissionIndex : -1;
  state["kind"] = mission != nullptr ? ToString(mission->missionType) : "none";
  // Before the first level manager wakes (the first frames) there is no level yet.
  state["levelId"] = LevelManager::Find() != nullptr ? LevelManager::GetLevelID() : -1;
  // The formation's count in the run, the missiles left once the strike has them.
  const MissileManager* formation = MissileManager::Find();
  const PlayerShooter* shooter = PlayerShooter::Find();
  const GameManager* game = GameManager::Find();
  if (game != nullptr && game->startedEndGame && shooter != nullptr)
    state["missiles"] = shooter->allMissiles.size();
  else
    state["missiles"] = formation != nullptr ? formation->openedMissiles : 0;
  state["money"] = MoneyManager::money();
  const Playerstats* stats = Playerstats::Find();
  state["stats"] = {{"missile", stats ? stats->missile : 0},
                    {"rewards", stats ? stats->rewards : 0},
                    {"kills", stats ? stats->kills : 0}};
  // The target's ships in the strike listener's order; DamageCount only where the ship
  // counts volleys (warships and camp structures).
  state["ships"] = json::array();
  if (const _3DButtonListener* listener = _3DButtonListener::Find())
    for (const Ref<BattleshipBase>& ship : listener->battleships) {
      // Skipped entries close up: if the second of three ships is gone, the third is printed at
      // index 1.
      if (!ship)
        continue;
      json entry = {{"destroyed", ship->destroyedShip}, {"shipHealth", ship->shipHealth}};
      if (const auto* warship = dynamic_cast<const Battleship*>(ship.get()))
        entry["DamageCount"] = warship->DamageCount();
      state["ships"].push_back(entry);
    }
  // What the interface shows: visible texts by field name and the visible panels.
  state["texts"] = json::object();
  state["panels"] = json::array();
  if (const CanvasManager* canvas = CanvasManager::Find()) {
    for (const auto& [name, text] : canvas->VisibleTexts())
      state["texts"][name] = text;
    state["panels"] = canvas->VisiblePanels();
  }
  return state.dump();
}

}  // namespace salvo
