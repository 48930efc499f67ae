/*
 * Plays each sound by running a coroutine on the one manager, which waits out the delay, picks an
 * idle source and plays the clip at once or under a volume tween. The source's clip field doubles
 * as the record of which sound it last took, and IsPlayingSound and StopSound find their source
 * through it. Music has its own source, which these searches do not touch unless it is also listed
 * in soundSources. The static calls reach the instance through Get.
 */
#include "game/services/AudioManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/services/SoundLibrary.h"
#include "game/ui/GameSettings.h"

namespace salvo {

namespace {}  // namespace

SoundDict AudioManager::LibrarySounds() {
  SoundDict dict;
  // Walks the numbers 0 to kAudioClipKeyCount - 1, so the keys must stay contiguous from 0 and the
  // count must grow with them.
  for (int i = 0; i < kAudioClipKeyCount; ++i) {
    const auto key = static_cast<AudioClipKeys>(i);
    dict[key] = SoundLibrary::Get(AudioClipKeyName(key));
  }
  return dict;
}

void AudioManager::PlaySound(AudioClipKeys soundKey, float volume, float delay, bool withEased) {
  // The switch is read when the sound is requested, not after the delay, so a sound already
  // waiting still plays if the switch goes off meanwhile.
  if (!GameSettings::Get().SoundActive)
    return;
  AudioManager& manager = AudioManager::Get();
  manager.StartCoroutine(manager.PlaySoundCR(soundKey, volume, delay, withEased));
}

Routine AudioManager::PlaySoundCR(AudioClipKeys soundKey, float volume, float delay,
                                  bool withEased) {
  if (delay != 0.f)
    co_await WaitForSeconds(delay);

  // The source is chosen after the wait, so a delayed sound holds no source while it waits and can
  // still be dropped when its time comes.
  AudioSource* source = nullptr;
  for (const Ref<AudioSource>& candidate : soundSources) {
    if (candidate && !candidate->isPlaying()) {
      source = candidate.get();
      break;
    }
  }
  if (source == nullptr) {
    // The debug log carries it, so it goes quiet with the rest once a mission starts.
    LogDebug("no available source to play for sound: " + std::string(AudioClipKeyName(soundKey)));
    co_return;
  }
  if (soundKey == AudioClipKeys::Sikorsky)
    LogDebug("Sikorskyplay");

  // A key without an entry in sounds throws std::out_of_range here.
  const AudioClipRef clip = sounds.at(soundKey);
  if (withEased) {
    source->volume = 0.f;
    source->clip = clip;
    // The tween stops by itself if the source is destroyed; its callbacks check.
    Ref<AudioSource> ref(source);
    // The quadratic ease starts slowly: for a volume of 0.3, halfway through at 0.2 s the source
    // is at a quarter of it, 0.075.
    Tweens::To(
        source, [source] { return source->volume; }, [source](float v) { source->volume = v; },
        volume, 0.4f)
        .SetEase(Ease::kInQuad)
        .OnStart([ref, clip] {
          if (ref)
            ref->PlayOneShot(clip);
        });
  } else {
    source->volume = volume;
    // PlayOneShot is handed the clip directly; the field is set so that FirstSourceWithClip can
    // find this source later.
    source->clip = clip;
    source->PlayOneShot(clip);
  }
}

AudioSource* AudioManager::FirstSourceWithClip(AudioClipKeys soundKey) const {
  const auto found = sounds.find(soundKey);
  if (found == sounds.end() || !found->second)
    return nullptr;
  // The clip field is not cleared when a sound ends, so a match may be silent. That is why
  // IsPlayingSound also asks the source itself.
  for (const Ref<AudioSource>& source : soundSources) {
    if (source && source->clip == found->second)
      return source.get();
  }
  return nullptr;
}

bool AudioManager::IsPlayingSound(AudioClipKeys soundKey) {
  AudioSource* source = AudioManager::Get().FirstSourceWithClip(soundKey);
  return source != nullptr && source->isPlaying();
}

void AudioManager::StopSound(AudioClipKeys soundKey, Ease::Type stoppingEase, float stopTime) {
  AudioSource* source = AudioManager::Get().FirstSourceWithClip(soundKey);
  if (source == nullptr)
    return;
  // The tween stops by itself if the source is destroyed; its callbacks check.
  Ref<AudioSource> ref(source);
  // The source is left at volume 0 after the stop; PlaySoundCR sets the volume anew before it uses
  // a source again.
  Tweens::To(
      source, [source] { return source->volume; }, [source](float v) { source->volume = v; }, 0.f,
      stopTime)
      .SetEase(stoppingEase)
      .OnComplete([ref] {
        if (ref)
          ref->Stop();
      });
}

// Does not look at the music switch itself; Start tests it before calling.
void AudioManager::PlayMusic() {
  AudioManager& manager = AudioManager::Get();
  AudioSource* source = manager.musicSource.get();
  SALVO_ASSERT(source != nullptr, "the AudioManager has no music source");
  source->clip = manager.music;
  source->Play();
}

void AudioManager::StopMusic() {
  if (AudioSource* source = AudioManager::Get().musicSource.get())
    source->Stop();
}

void AudioManager::OnSceneReload() {
  for (const Ref<AudioSource>& source : soundSources) {
    if (source)
      source->Stop();
  }
}

void AudioManager::Start() {
  // An instance marked for destruction must neither overwrite the settings nor start the track.
  if (willDestroy)
    return;
  const bool musicActive = Prefs::GetInt("MusicActive", 0) == 1;
  GameSettings::Get().MusicActive = musicActive;
  if (musicActive)
    PlayMusic();
}

}  // namespace salvo
