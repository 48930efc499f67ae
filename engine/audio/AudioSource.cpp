/*
 * Turns play requests into voices and moves them on frame by frame. Advance steps the fade first,
 * so this frame is heard at the new volume, then mixes the voices, advances them and drops
 * finished one-shots. Pausing skips all of that, so a fade waits too.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/math/Mathf.h"

namespace salvo {

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled())
    return;
  main_ = AudioVoice(clip, 1.f);
  paused_ = false;
}

void AudioSource::Stop() {
  main_ = AudioVoice();
  oneShots_.clear();
  fade_ = Fade{};
  paused_ = false;
}

void AudioSource::Pause() {
  paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled())
    return;
  oneShots_.emplace_back(std::move(oneShot), volumeScale);
}

bool AudioSource::isPlaying() const {
  if (paused_)
    return false;
  return !main_.finished() || std::any_of(oneShots_.begin(), oneShots_.end(),
                                          [](const AudioVoice& v) { return !v.finished(); });
}

void AudioSource::FadeTo(float target, float seconds, bool stopAtEnd) {
  // The fade starts from the current volume, so replacing a running fade causes no jump.
  fade_ = Fade{true, stopAtEnd, volume, target, std::max(0.f, seconds), 0.0};
  if (fade_.seconds == 0.0)
    StepFade(0.0);
}

void AudioSource::StepFade(double realSeconds) {
  if (!fade_.active)
    return;
  fade_.elapsed += realSeconds;
  const double t = fade_.seconds > 0.0 ? fade_.elapsed / fade_.seconds : 1.0;
  // Fading from 1 to 0 over 2 seconds, 0.5 seconds in, t is 0.25 and the volume 0.75.
  volume = Mathf::Lerp(fade_.from, fade_.to, static_cast<float>(t));
  if (t < 1.0)
    return;
  // Read before the reset on the next line wipes it.
  const bool stop = fade_.stopAtEnd;
  fade_ = Fade{};
  if (stop)
    Stop();
}

void AudioSource::Advance(double realSeconds, float* mix, int frames, int outputRate) {
  if (paused_)
    return;
  StepFade(realSeconds);

  const float level = mute ? 0.f : Mathf::Clamp01(volume);
  const float p = EffectivePitch();
  if (mix != nullptr && level > 0.f) {
    main_.MixInto(mix, frames, outputRate, p, loop, level);
    for (const AudioVoice& shot : oneShots_)
      shot.MixInto(mix, frames, outputRate, p, false, level * shot.gain());
  }
  // Mixing reads each voice where it stands, so advancing must follow it. It also runs when muted
  // or without a mix buffer, which keeps playback time the same.
  main_.Advance(realSeconds, p, loop);
  for (AudioVoice& shot : oneShots_)
    shot.Advance(realSeconds, p, false);
  std::erase_if(oneShots_, [](const AudioVoice& v) { return v.finished(); });
}

void AudioSource::OnEnable() {
  Audio::Register(this);
  if (playOnAwake)
    Play();
}

void AudioSource::OnDisable() {
  Audio::Unregister(this);
  Stop();
}

}  // namespace salvo
