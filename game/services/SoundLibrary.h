#pragma once
// The game's sounds, synthesised (AudioSynth) rather than loaded: one clip per sound
// name the game plays ("rocketLaunch", "explosionShip", "radio0".."radio6", ...) and the
// music loop "music". The whole set (about 50 s of audio, well under 0.1 s of work) is
// built on the first request, which the game makes while it sets up its sounds, and kept
// for the life of the process; clips are immutable, so runs share them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace salvo {

class SoundLibrary {
 public:
  static constexpr std::string_view kMusic = "music";

  // The clip of a sound name; null (with a warning) for a name the library lacks.
  static AudioClipRef Get(std::string_view name);
  // Every name, sound effects first in the game's key order, then the music.
  static std::vector<std::string> Names();
};

}  // namespace salvo
