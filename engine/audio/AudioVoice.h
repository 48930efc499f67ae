#pragma once
// One playing of a clip: its play position and whether it has ended. Playback state and
// mixing are separate on purpose: Advance moves the position by real seconds times the
// pitch whether or not a device listens, so a headless run ends its sounds on the same
// frames as a windowed one.
#include "engine/audio/AudioClip.h"

namespace salvo {

class AudioVoice {
 public:
  // A finished voice with no clip.
  AudioVoice() = default;
  // At the start of `clip`; `gain` scales the source's volume (one-shots' volumeScale).
  AudioVoice(AudioClipRef clip, float gain);

  const AudioClipRef& clip() const { return clip_; }
  float gain() const { return gain_; }
  // True without a clip, or once a non-looping voice has passed the end of its clip.
  bool finished() const { return finished_; }
  double seconds() const;  // play position, seconds into the clip
  // Moves the play position (clamped to the clip); a finished voice stays finished.
  void Seek(double seconds);

  // Adds `frames` samples at `outputRate` (per second) to `out`, times `volume`, from the
  // current position onwards; the position does not move.
  void MixInto(float* out, int frames, int outputRate, float pitch, bool loop, float volume) const;
  // Moves the position on by `realSeconds` × pitch; without `loop` the voice finishes at
  // the end of its clip.
  void Advance(double realSeconds, float pitch, bool loop);

 private:
  AudioClipRef clip_;
  float gain_ = 1.f;
  double position_ = 0.0;  // in clip samples
  bool finished_ = true;
};

}  // namespace salvo
