#pragma once
// Plays clips on a game object: one main clip (Play, Stop, Pause, loop, time) and any
// number of overlapping one-shots. Sounds are not positioned in space; every source is
// heard at its volume.
//
// Playback runs in real time (a paused game or a slowed time scale does not slow sounds)
// and advances once a frame in the audio hook (Audio::Install), the same headless and
// windowed: isPlaying turns false on the frame a clip ends whether or not a device plays.
// Disabling the component stops it; enabling it plays `clip` when playOnAwake is set.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace salvo {

class AudioSource : public Component {
 public:
  AudioClipRef clip;        // what Play plays
  float volume = 1.f;       // 0..1, read every frame (fades and tweens write it)
  float pitch = 1.f;        // playback speed: 2 is an octave up and half as long; >= 0
  bool loop = false;        // the main clip starts over at its end
  bool mute = false;        // silent, but playback goes on
  bool playOnAwake = true;  // play `clip` each time the component becomes enabled

  // Plays `clip` from its start (restarting it if it plays). Nothing happens without a
  // clip or while the component is not active and enabled.
  void Play();
  // Stops the main clip, every one-shot and any fade.
  void Stop();
  // Holds everything where it is; UnPause carries on from there.
  void Pause();
  void UnPause();
  // Plays `oneShot` once over whatever plays, at volume × volumeScale; one-shots
  // ignore `loop` and do not change `clip`.
  void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1.f);

  // The main clip or a one-shot is sounding (false while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the main clip; setting it moves a playing (or paused) clip.
  float time() const { return static_cast<float>(main_.seconds()); }
  void SetTime(float seconds) { main_.Seek(seconds); }

  // Moves `volume` linearly to `target` over `seconds` of real time (at once for 0),
  // then stops the source when `stopAtEnd` is set. A new fade replaces the old one.
  void FadeTo(float target, float seconds, bool stopAtEnd = false);
  bool isFading() const { return fade_.active; }

  // One frame of `realSeconds`: adds the source's sound to `mix` (frames samples at
  // outputRate; null when no device listens) and moves playback on. The audio hook
  // calls it for every enabled source.
  void Advance(double realSeconds, float* mix, int frames, int outputRate);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Fade {
    bool active = false;
    bool stopAtEnd = false;
    float from = 0.f, to = 0.f;
    double seconds = 0.0, elapsed = 0.0;
  };
  void StepFade(double realSeconds);
  float EffectivePitch() const { return pitch > 0.f ? pitch : 0.f; }

  AudioVoice main_;
  std::vector<AudioVoice> oneShots_;
  Fade fade_;
  bool paused_ = false;
};

}  // namespace salvo
