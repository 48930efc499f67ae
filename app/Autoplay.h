#pragma once
// `salvo --headless --autoplay`: the bot (AutoplayBot) plays attempts in a row through the
// real game loop and input path, and each attempt is reported as one line
//   attempt <n> mission <index> kind <MissionType> track <level id> result <complete|fail>
//   missiles <m> kills <k> rewards <r> money <balance> frames <f>
// (missiles, kills and rewards as the result panel shows them, money after the attempt,
// frames from the end of the previous attempt to the press of this one's continue), then
//   autoplay <K> attempts <C> complete <F> fail
// With `profile` the frame costs per phase follow (FrameProfiler); with `balanceReport` a
// table per track of the formation's count at the track's end (0 for a run lost on the way).
#include <cstdint>
#include <cstdio>

namespace salvo {

struct AutoplayOptions {
  int attempts = 1;
  bool upgrades = false;             // buy upgrades on the start screen when affordable
  bool profile = false;              // print the frame costs per phase after the run
  bool balanceReport = false;        // print the missiles at each track's end
  std::uint64_t seed = 0;            // seeds the bot's own choices (the run's seed)
  double hangSeconds = 20.0 * 60.0;  // game time after which an attempt counts as hung
};

class Autoplay {
 public:
  // Exit statuses besides 0: the game logged an error; an attempt hung.
  static constexpr int kExitError = 1;
  static constexpr int kExitHang = 3;

  // Plays the attempts in the run that just began (after Runtime::Begin, headless), writing
  // the report to `out`, and returns the exit status: 0, kExitError when the game wrote an
  // error line, kExitHang (after naming the attempt on stderr) when one took longer than
  // options.hangSeconds of game time (at the fixed headless frame).
  static int Play(const AutoplayOptions& options, std::FILE* out);
};

}  // namespace salvo
