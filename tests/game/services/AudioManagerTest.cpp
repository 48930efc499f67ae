/*
 * Exercises how the audio manager shares a fixed set of sources among sound requests, and how
 * stored settings, delays and fades change that. Tests build a manager with one or two sources,
 * call its static functions, and then look at the sources directly for clip, volume and playing
 * state. Time passes only through Frames, at 60 frames to the second, so frame counts are chosen
 * to land clearly before or after a delay or fade. Preferences have to be written before the
 * manager is made, because the settings are read at that point.
 */
#include "game/services/AudioManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/services/SoundLibrary.h"
#include "tests/game/services/ServicesFixture.h"

namespace salvo {
namespace {

class AudioManagerTest : public testing::ServicesFixture {
 protected:
  // Settings from the stored preferences, then a manager with `sources` sound sources and
  // a music source.
  AudioManager* MakeManager(int sources = 2) {
    // Settings come first, from whatever Prefs hold now; a test that wants other values stores
    // them before calling MakeManager.
    MakeSettings();
    GameObject* root = GameObject::Create("Audio");
    auto* manager = root->AddComponent<AudioManager>();
    for (int i = 0; i < sources; ++i) {
      auto* source = GameObject::Create("sound", root->transform())->AddComponent<AudioSource>();
      // A source that started by itself would count as busy and upset the tests on which source is
      // taken.
      source->playOnAwake = false;
      manager->soundSources.emplace_back(source);
    }
    auto* music = GameObject::Create("music", root->transform())->AddComponent<AudioSource>();
    music->playOnAwake = false;
    manager->musicSource = Ref<AudioSource>(music);
    manager->music = SoundLibrary::Get(SoundLibrary::kMusic);
    manager->sounds = AudioManager::LibrarySounds();
    return manager;
  }
  static AudioSource* Source(AudioManager* manager, int i) {
    return manager->soundSources[static_cast<std::size_t>(i)].get();
  }
};

// The size check rules out a missing entry, and the name check catches a clip filed under the
// wrong key.
TEST_F(AudioManagerTest, EveryKeyHasALibraryClipOfItsName) {
  const SoundDict sounds = AudioManager::LibrarySounds();
  ASSERT_EQ(sounds.size(), static_cast<std::size_t>(kAudioClipKeyCount));
  for (const auto& [key, clip] : sounds) {
    ASSERT_NE(clip, nullptr) << AudioClipKeyName(key);
    EXPECT_EQ(clip->name(), AudioClipKeyName(key));
  }
}

TEST_F(AudioManagerTest, SoundsTakeIdleSourcesInOrderAndTheOneTooManyIsDropped) {
  AudioManager* manager = MakeManager(2);
  AudioManager::PlaySound(AudioClipKeys::explosionShip, 0.3f);
  AudioManager::PlaySound(AudioClipKeys::explosionShip, 0.5f);
  EXPECT_TRUE(Source(manager, 0)->isPlaying());
  EXPECT_TRUE(Source(manager, 1)->isPlaying());
  EXPECT_FLOAT_EQ(Source(manager, 1)->volume, 0.5f);
  EXPECT_TRUE(AudioManager::IsPlayingSound(AudioClipKeys::explosionShip));
  EXPECT_FALSE(AudioManager::IsPlayingSound(AudioClipKeys::fail));  // held by no source

  // Both sources are still busy, so this request is dropped: it is logged, and source 0 keeps the
  // clip it had.
  AudioManager::PlaySound(AudioClipKeys::fail);
  EXPECT_TRUE(Log::CapturedContains("no available source to play for sound: fail"));
  EXPECT_EQ(Source(manager, 0)->clip->name(), "explosionShip");

  // With the debug log off (as during a mission) the drop is silent.
  Log::SetDebugEnabled(false);
  // Capture starts afresh, otherwise the message logged for the previous drop would still be
  // found.
  Log::StartCapture();
  AudioManager::PlaySound(AudioClipKeys::touch);
  EXPECT_FALSE(Log::CapturedContains("no available source"));
}

TEST_F(AudioManagerTest, StoredSettingsSwitchSoundAndMusicOff) {
  Prefs::SetInt("SoundActive", 0);
  AudioManager* manager = MakeManager(1);
  EXPECT_FALSE(GameSettings::Get().SoundActive);
  // The 0.5 s delay is long over after 60 frames (1 s), so the empty clip below shows that the
  // request never reached the source, not that it was still waiting.
  AudioManager::PlaySound(AudioClipKeys::touch, 0.3f, 0.5f);
  Frames(60);
  EXPECT_FALSE(Source(manager, 0)->isPlaying());
  EXPECT_EQ(Source(manager, 0)->clip, nullptr);
  // "MusicActive" absent: the manager's own default keeps the music off.
  EXPECT_FALSE(GameSettings::Get().MusicActive);
  EXPECT_FALSE(manager->musicSource->isPlaying());
}

TEST_F(AudioManagerTest, StoredMusicSwitchStartsTheMusic) {
  Prefs::SetInt("MusicActive", 1);
  AudioManager* manager = MakeManager(1);
  // The music starts from the manager's own start-up, which needs a frame to run.
  Frames(1);
  EXPECT_TRUE(GameSettings::Get().MusicActive);
  EXPECT_TRUE(manager->musicSource->isPlaying());
  AudioManager::StopMusic();
  EXPECT_FALSE(manager->musicSource->isPlaying());
}

// With a single source, this tells apart choosing a source at request time and choosing it when
// the delay ends.
TEST_F(AudioManagerTest, ADelayedSoundLooksForASourceAfterItsDelay) {
  AudioManager* manager = MakeManager(1);
  AudioManager::PlaySound(AudioClipKeys::countUp, 0.3f, 0.5f);
  AudioManager::PlaySound(AudioClipKeys::touch);  // busy now, free again before the delay ends
  EXPECT_EQ(Source(manager, 0)->clip->name(), "touch");
  // 40 frames are about 0.67 s, past the 0.5 s delay. By then touch has finished, so countUp finds
  // the source idle and nothing is logged.
  Frames(40);
  EXPECT_FALSE(Log::CapturedContains("no available source"));
  EXPECT_EQ(Source(manager, 0)->clip->name(), "countUp");
}

TEST_F(AudioManagerTest, AnEasedSoundFadesIn) {
  AudioManager* manager = MakeManager(1);
  AudioManager::PlaySound(AudioClipKeys::destroyShip, 0.8f, 0.f, true);
  // An eased sound starts from silence and rises to the requested volume, here 0.8.
  EXPECT_FLOAT_EQ(Source(manager, 0)->volume, 0.f);
  Frames(12);  // 0.2 s of 0.4 s
  EXPECT_TRUE(Source(manager, 0)->isPlaying());
  EXPECT_GT(Source(manager, 0)->volume, 0.f);
  EXPECT_LT(Source(manager, 0)->volume, 0.8f);
  // 32 frames in total, about 0.53 s, so the 0.4 s fade is over and the volume must be exactly the
  // target.
  Frames(20);
  EXPECT_FLOAT_EQ(Source(manager, 0)->volume, 0.8f);
}

TEST_F(AudioManagerTest, StopSoundFadesOnlyTheFirstSourceHoldingTheClip) {
  AudioManager* manager = MakeManager(2);
  // No source has a clip yet, so the search must cope with empty sources and find nothing to stop.
  AudioManager::StopSound(AudioClipKeys::destroyShip, Ease::kInQuad, 1.f);  // never played
  AudioManager::PlaySound(AudioClipKeys::destroyShip);
  AudioManager::PlaySound(AudioClipKeys::destroyShip);
  AudioManager::StopSound(AudioClipKeys::destroyShip, Ease::kInQuad, 0.5f);
  // About 0.67 s, past the 0.5 s fade. Source 0 ends silent and stopped, while source 1 plays on
  // with the same clip.
  Frames(40);
  EXPECT_FALSE(Source(manager, 0)->isPlaying());
  EXPECT_FLOAT_EQ(Source(manager, 0)->volume, 0.f);
  EXPECT_TRUE(Source(manager, 1)->isPlaying());

  // A scene reload stops the sound that StopSound left running.
  manager->OnSceneReload();
  EXPECT_FALSE(Source(manager, 1)->isPlaying());
}

}  // namespace
}  // namespace salvo
