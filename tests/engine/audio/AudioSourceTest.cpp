#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// `seconds` of a constant level at 1,000 samples a second.
AudioClipRef Tone(float seconds, float level = 0.5f) {
  // At this rate half a second is 500 samples. The constant level makes a mixed sample simply
  // level times volume, wherever playback stands.
  return std::make_shared<const AudioClip>(
      "tone", 1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000.f), level));
}

class AudioSourceTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    // The engine must be set up before audio is installed and an object is created in the scene.
    EngineFixture::SetUp();
    Audio::Install();  // headless: no device, playback still advances
    source_ = GameObject::Create("speaker")->AddComponent<AudioSource>();
  }
  // Frames until the source stops playing (at most `limit`).
  int FramesUntilSilent(int limit = 1000) {
    // The limit turns a sound that never ends into a failed count instead of a hang.
    int frames = 0;
    while (source_->isPlaying() && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, AClipPlaysToItsEndAndStops) {
  source_->clip = Tone(0.5f);  // 30 frames
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  Frames(15);
  EXPECT_NEAR(source_->time(), 0.25f, 1e-3f);
  EXPECT_EQ(FramesUntilSilent(), 15);
  EXPECT_NE(source_->clip, nullptr);  // the clip stays set once it ended
}

TEST_F(AudioSourceTest, PitchChangesHowLongAClipLasts) {
  struct Case {
    float pitch;
    int frames;
  };
  // The clip's 30 frames are divided by the pitch: 30 / 2 = 15 and 30 / 0.5 = 60.
  for (const Case c : {Case{1.f, 30}, Case{2.f, 15}, Case{0.5f, 60}}) {
    SCOPED_TRACE(c.pitch);
    source_->clip = Tone(0.5f);
    source_->pitch = c.pitch;
    source_->Play();
    EXPECT_EQ(FramesUntilSilent(), c.frames);
  }
}

TEST_F(AudioSourceTest, ALoopingClipKeepsPlaying) {
  source_->clip = Tone(0.5f);
  source_->loop = true;
  source_->Play();
  Frames(100);
  EXPECT_TRUE(source_->isPlaying());
  // 100 frames are 1.667 seconds; three full passes of 0.5 seconds leave about 0.167.
  EXPECT_NEAR(source_->time(), 100.f / 60.f - 1.5f, 1e-3f);  // wrapped three times
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClip) {
  const AudioClipRef shot = Tone(0.5f);
  source_->PlayOneShot(shot, 1.f);
  Frames(10);
  source_->PlayOneShot(shot, 0.5f);
  EXPECT_EQ(source_->clip, nullptr);  // one-shots leave the clip alone

  // Both sound at once: 0.5 + 0.5 × 0.5 at full volume.
  std::vector<float> mix(8, 0.f);
  source_->Advance(0.0, mix.data(), static_cast<int>(mix.size()), 8000);
  EXPECT_NEAR(mix[0], 0.75f, 1e-5f);

  // The first ends after its half second, the second ten frames later.
  Frames(19);
  // 10 + 19 = 29 frames have passed, one short of the first shot's end at frame 30.
  EXPECT_TRUE(source_->isPlaying());
  Frames(2);
  // Cleared so that the next reading holds nothing of the earlier mix. At frame 31 just the second
  // shot is left, giving 0.5 × 0.5 = 0.25, and it ends on frame 10 + 30 = 40, nine frames on.
  std::fill(mix.begin(), mix.end(), 0.f);
  source_->Advance(0.0, mix.data(), static_cast<int>(mix.size()), 8000);
  EXPECT_NEAR(mix[0], 0.25f, 1e-5f);
  EXPECT_EQ(FramesUntilSilent(), 9);
}

TEST_F(AudioSourceTest, VolumeAndMuteScaleTheMixButNotThePlayback) {
  source_->clip = Tone(0.5f);
  source_->volume = 0.4f;
  source_->Play();
  std::vector<float> mix(4, 0.f);
  source_->Advance(0.0, mix.data(), 4, 8000);
  // Level 0.5 times volume 0.4.
  EXPECT_NEAR(mix[0], 0.2f, 1e-5f);

  source_->mute = true;
  std::fill(mix.begin(), mix.end(), 0.f);
  source_->Advance(0.0, mix.data(), 4, 8000);
  EXPECT_EQ(mix[0], 0.f);
  // Still the full 30 frames: muting does not stop the clock, and the two Advance calls with zero
  // time used up none of the clip.
  EXPECT_EQ(FramesUntilSilent(), 30);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndStopEndsEverything) {
  source_->clip = Tone(1.f);
  source_->Play();
  source_->PlayOneShot(Tone(1.f));
  Frames(12);
  source_->Pause();
  EXPECT_FALSE(source_->isPlaying());
  Frames(30);
  // 12 frames are 0.2 seconds, and the 30 paused ones add nothing. Of the 60 frames in a second 48
  // remain after UnPause, for the clip and the one-shot alike.
  EXPECT_NEAR(source_->time(), 0.2f, 1e-3f);
  source_->UnPause();
  EXPECT_EQ(FramesUntilSilent(), 48);

  source_->Play();
  source_->PlayOneShot(Tone(1.f));
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  Frames(1);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, FadesMoveTheVolumeOverRealTimeAndCanStop) {
  // Longer than the half-second fade, so the silence at the end comes from stopAtEnd and not from
  // the clip running out.
  source_->clip = Tone(2.f);
  source_->Play();
  Time::SetTimeScale(0.f);  // sounds keep real time while the game is paused
  source_->FadeTo(0.f, 0.5f, /*stopAtEnd=*/true);
  Frames(15);
  EXPECT_NEAR(source_->volume, 0.5f, 0.02f);
  EXPECT_TRUE(source_->isPlaying());
  Frames(15);
  EXPECT_EQ(source_->volume, 0.f);
  EXPECT_FALSE(source_->isPlaying());

  source_->volume = 1.f;
  source_->Play();
  // A fade of zero length sets the volume at once, and without stopAtEnd the source goes on
  // playing.
  source_->FadeTo(0.3f, 0.f);
  EXPECT_FLOAT_EQ(source_->volume, 0.3f);
  EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwake) {
  source_->clip = Tone(1.f);
  source_->Play();
  source_->gameObject()->SetActive(false);
  EXPECT_FALSE(source_->isPlaying());
  source_->Play();  // an inactive source plays nothing
  EXPECT_FALSE(source_->isPlaying());
  source_->gameObject()->SetActive(true);
  EXPECT_TRUE(source_->isPlaying());  // playOnAwake
  source_->playOnAwake = false;
  // Enabling the component alone must not restart the sound once playOnAwake is off.
  source_->SetEnabled(false);
  source_->SetEnabled(true);
  EXPECT_FALSE(source_->isPlaying());
}

// A clip made before its samples (synthesised on a worker thread) keeps the length it was
// given: it plays for as long, and mixes silence, without waiting, until the samples are there.
TEST_F(AudioSourceTest, AClipWhoseSamplesAreNotMadeYetPlaysSilenceForItsLength) {
  bool rendered = false;
  const auto clip = std::make_shared<const AudioClip>("later", 1000, 500, [&rendered] {
    rendered = true;
    return std::vector<float>(500, 0.5f);
  });
  source_->clip = clip;
  source_->Play();
  std::vector<float> mix(4, 0.f);
  source_->Advance(0.0, mix.data(), 4, 8000);
  EXPECT_EQ(mix[0], 0.f);
  EXPECT_FALSE(rendered) << "the mixer waited for the samples";
  Frames(15);
  clip->Render();  // what the worker does
  EXPECT_TRUE(clip->ready());
  source_->Advance(0.0, mix.data(), 4, 8000);
  EXPECT_NEAR(mix[0], 0.5f, 1e-5f);
  EXPECT_EQ(FramesUntilSilent(), 15);  // 30 frames in all, as a clip made at once
}

TEST_F(AudioSourceTest, AWindowedRunWithADeviceEndsSoundsOnTheSameFrame) {
  // The last argument 0 keeps a driver already chosen in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Application::SetHeadless(false);
  Audio::Install();
  if (!Audio::hasDevice()) {
    // Headless mode and the audio device are global, so they are put back before the skip leaves
    // the test; otherwise later tests would run in windowed mode.
    Application::SetHeadless(true);
    Audio::Install();
    GTEST_SKIP() << "no audio device";
  }
  source_->clip = Tone(0.5f);
  source_->Play();
  EXPECT_EQ(FramesUntilSilent(), 30);
  Application::SetHeadless(true);
  Audio::Install();
  EXPECT_FALSE(Audio::hasDevice());
}

}  // namespace
}  // namespace salvo
