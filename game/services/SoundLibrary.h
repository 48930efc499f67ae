#pragma once
// The game's sounds, synthesised (AudioSynth) rather than loaded: one clip per sound
// name the game plays ("rocketLaunch", "explosionShip", "radio0".."radio6", ...) and the
// music loop "music". The set (about 50 s of audio, some 50 ms of work) is synthesised on
// worker threads started by Prepare (at start-up) or the first request, and kept for the life
// of the process; clips are immutable, so runs share them. A clip is handed out at once with
// its length: until its samples are made it plays silence for that length (so the game runs
// the same whatever the threads' timing), and reading its samples waits for them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace salvo {

class SoundLibrary {
 public:
  static constexpr std::string_view kMusic = "music";

  // Starts synthesising the set on worker threads, unless started; never waits for them.
  static void Prepare();
  // The clip of a sound name; null (with a warning) for a name the library lacks.
  static AudioClipRef Get(std::string_view name);
  // Every name, sound effects first in the game's key order, then the music.
  static std::vector<std::string> Names();
};

}  // namespace salvo
