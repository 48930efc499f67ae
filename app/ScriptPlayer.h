#pragma once
// A scripted game for testers: a JSON array of steps
//   {"t": <game seconds since start>, "do": "down"|"move"|"up"|"dump"|"quit", "x": px, "y": px}
// on the screen's pixels (origin bottom left, y up). Touch steps go through the real input
// path; "dump" prints one line `state <json>` (phase, mission, kind, levelId, missiles, money,
// stats, ships of the target: destroyed, shipHealth, DamageCount; texts and panels shown);
// "quit" ends the run. While the game is paused the script's clock runs on in real seconds,
// so a step can close the panel that paused it.
#include <string>

namespace salvo {

class ScriptPlayer {
 public:
  // Reads and checks the file. On a problem returns false and sets `error` to
  // "<file>: step <index>: <problem>".
  static bool Load(const std::string& path, std::string& error);
  // Plays the loaded steps in the run that just began (after Runtime::Begin).
  static void Install();
  // The state line "dump" prints.
  static std::string StateJson();
};

}  // namespace salvo
