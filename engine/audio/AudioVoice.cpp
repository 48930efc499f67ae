/*
 * Plays one clip from a fractional position counted in clip samples. MixInto reads onwards from
 * that position without moving it, and Advance moves it, so playback runs on smoothly only when
 * both get the same pitch and loop flag. Once finished_ is set, nothing here clears it, and both
 * methods then do nothing.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace salvo {

// The test reads the member clip_, which is declared first and so already holds the clip; the
// parameter has been moved from by then.
AudioVoice::AudioVoice(AudioClipRef clip, float gain)
    : clip_(std::move(clip)), gain_(gain), finished_(!clip_ || clip_->sampleCount() == 0) {}

double AudioVoice::seconds() const {
  return clip_ ? position_ / clip_->sampleRate() : 0.0;
}

void AudioVoice::Seek(double seconds) {
  if (!clip_)
    return;
  position_ =
      std::clamp(seconds * clip_->sampleRate(), 0.0, static_cast<double>(clip_->sampleCount()));
}

void AudioVoice::MixInto(float* out, int frames, int outputRate, float pitch, bool loop,
                         float volume) const {
  // A clip whose samples are still being made plays silence for its length.
  if (finished_ || volume <= 0.f || outputRate <= 0 || !clip_->ready())
    return;
  const std::vector<float>& samples = clip_->samples();
  const double count = static_cast<double>(samples.size());
  // Clip samples per output frame: a 22050 Hz clip at pitch 1 into a 44100 Hz output steps by 0.5.
  const double step = clip_->sampleRate() * static_cast<double>(pitch) / outputRate;
  double p = position_;
  for (int i = 0; i < frames; ++i, p += step) {
    if (p >= count) {
      if (!loop)
        return;
      p = std::fmod(p, count);
    }
    // Linear interpolation between neighbouring samples (the next one wraps when looping).
    const auto index = static_cast<std::size_t>(p);
    const float frac = static_cast<float>(p - static_cast<double>(index));
    const std::size_t next = index + 1 < samples.size() ? index + 1 : (loop ? 0 : index);
    out[i] += (samples[index] + (samples[next] - samples[index]) * frac) * volume;
  }
}

void AudioVoice::Advance(double realSeconds, float pitch, bool loop) {
  if (finished_)
    return;
  const double count = static_cast<double>(clip_->sampleCount());
  position_ += realSeconds * clip_->sampleRate() * static_cast<double>(pitch);
  if (position_ < count)
    return;
  if (loop) {
    // Keeps the overshoot so loops stay in time: 100.5 in a clip of 100 samples becomes 0.5.
    position_ = std::fmod(position_, count);
  } else {
    position_ = count;
    finished_ = true;
  }
}

}  // namespace salvo
