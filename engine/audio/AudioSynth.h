#pragma once
// Recipes that synthesise sounds sample by sample, so the game ships no audio files. Each
// recipe is deterministic: its noise comes from its own generator seeded by `seed`, never
// from the game's random sequence, so a clip is the same on every machine and building
// clips never shifts a replay. Clips are mono at kSampleRate, normalised to a common peak.
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace salvo {

class AudioSynth {
 public:
  static constexpr int kSampleRate = 22050;

  // The samples of a clip `seconds` long (every recipe makes its clip this long), and the
  // lengths of the recipes that take none: a clip can be made before its samples
  // (AudioClip), which needs its length.
  static int SampleCount(float seconds);
  static float BeepsSeconds(int notes, float noteSeconds);
  static float CoinsSeconds(int coins);
  static constexpr float kHeartbeatSeconds = 0.8f;
  static float MusicLoopSeconds(float bpm, int bars);

  // A blast: a low boom falling from boomHz (typical 40..80), a roar of noise that darkens
  // as it fades, and crackle. Typical 1..3 s.
  static AudioClipRef Explosion(std::string name, float seconds, float boomHz, std::uint32_t seed);
  // A rocket leaving: hiss rising in pitch over a rumble.
  static AudioClipRef Launch(std::string name, float seconds, std::uint32_t seed);
  // `notes` short beeps stepping from fromHz to toHz (counters, clicks, jingles).
  static AudioClipRef Beeps(std::string name, float fromHz, float toHz, int notes,
                            float noteSeconds);
  // Coins tumbling out: `coins` bright two-note pings.
  static AudioClipRef Coins(std::string name, int coins, std::uint32_t seed);
  // A radio call: buzzing, band-limited syllables between squelch clicks.
  static AudioClipRef RadioChatter(std::string name, float seconds, std::uint32_t seed);
  // An engine: a hum at humHz with noise; pulseHz > 0 beats it like rotor blades, and
  // `flyby` swells it and drops its pitch as it passes.
  static AudioClipRef Engine(std::string name, float seconds, float humHz, float pulseHz,
                             bool flyby, std::uint32_t seed);
  // A hit: a noise crack below cutoffHz and a thump at thumpHz; ringHz > 0 adds the ring
  // of struck metal.
  static AudioClipRef Impact(std::string name, float seconds, float cutoffHz, float thumpHz,
                             float ringHz, std::uint32_t seed);
  // Two low beats of a heart (0.8 s).
  static AudioClipRef Heartbeat(std::string name);
  // A voice-like cry falling from fromHz to toHz.
  static AudioClipRef Cry(std::string name, float seconds, float fromHz, float toHz);
  // `bars` bars of 4/4 at `bpm`: drums, bass and an arpeggio over a four-chord loop. The
  // end joins the start, so it loops without a seam.
  static AudioClipRef MusicLoop(std::string name, float bpm, int bars);
};

}  // namespace salvo
