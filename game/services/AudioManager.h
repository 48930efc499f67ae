#pragma once
// Plays the game's short sounds on a fixed set of sources and its one music track. A
// sound is dropped when every source is busy. Sounds pass through the settings' sound
// switch, music through the music switch. Lives for the whole application run.
#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "game/core/SceneIndependentSingleton.h"
#include "game/services/AudioClipKeys.h"

namespace salvo {

class AudioSource;

using SoundDict = std::map<AudioClipKeys, AudioClipRef>;

class AudioManager : public SceneIndependentSingleton<AudioManager> {
 public:
  // Designer data: the sources sounds play on (how many can play at once), the music
  // source and clip, and the clip of every key that is played.
  std::vector<Ref<AudioSource>> soundSources;
  Ref<AudioSource> musicSource;
  AudioClipRef music;
  SoundDict sounds;

  // Every key bound to the sound library's clip of the same name (what content uses).
  static SoundDict LibrarySounds();

  // Starts a sound unless sound is switched off: after `delay` seconds of game time, on
  // the first idle source, faded in over 0.4 s when `withEased`.
  static void PlaySound(AudioClipKeys soundKey, float volume = 0.3f, float delay = 0.f,
                        bool withEased = false);
  // Whether the first source holding the key's clip plays; false when none holds it.
  static bool IsPlayingSound(AudioClipKeys soundKey);
  // Fades the first source holding the key's clip to silence over stopTime seconds with
  // the given ease, then stops it. Nothing when no source holds it.
  static void StopSound(AudioClipKeys soundKey, Ease::Type stoppingEase, float stopTime);
  static void PlayMusic();
  static void StopMusic();

  // Stops every sound source; the scene reload calls it before loading the scene again.
  void OnSceneReload();

  // Starts the music when the stored "MusicActive" (default 0) is 1, and tells the
  // settings.
  void Start() override;

 private:
  Routine PlaySoundCR(AudioClipKeys soundKey, float volume, float delay, bool withEased);
  AudioSource* FirstSourceWithClip(AudioClipKeys soundKey) const;
};

}  // namespace salvo
