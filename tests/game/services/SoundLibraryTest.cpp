#include "game/services/SoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"

namespace salvo {
namespace {

// Every sound the game plays, by the names of its sound keys, and the music.
constexpr const char* kGameSounds[] = {
    "rocketLaunch", "countUp",     "explosionShip", "F16",          "radio0",
    "radio1",       "radio2",      "radio3",        "radio4",       "radio5",
    "radio6",       "Sikorsky",    "touch",         "destroyShip",  "fail",
    "crash",        "countDown",   "fire",          "soldier_die",  "damage_player_rare",
    "heartbeat",    "soldier_hit", "boat_hit",      "boat_explode", "chest_hit",
    "music"};

TEST(SoundLibraryTest, EverySoundOfTheGameHasAnAudibleClip) {
  for (const char* name : kGameSounds) {
    SCOPED_TRACE(name);
    const AudioClipRef clip = SoundLibrary::Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->length(), 0.03f);
    double energy = 0.0;
    float peak = 0.f;
    for (float s : clip->samples()) {
      // Checked first because std::max keeps the old peak when compared with a NaN, so the peak
      // test alone would miss it.
      ASSERT_TRUE(std::isfinite(s));
      energy += static_cast<double>(s) * s;
      peak = std::max(peak, std::abs(s));
    }
    // This is the root mean square: a sine of amplitude 0.1 gives about 0.071 and passes, while a
    // steady 0.01 fails.
    EXPECT_GT(std::sqrt(energy / clip->sampleCount()), 0.02);  // not silent
    EXPECT_LE(peak, 1.f);                                      // never clips
  }
  // Equal sizes tie the two lists together: a sound added to the library but not to the list above
  // fails here.
  EXPECT_EQ(SoundLibrary::Names().size(), std::size(kGameSounds));
}

// The set is synthesised on worker threads from Prepare: the clips are those the recipes make
// at once, and their lengths are known before their samples.
TEST(SoundLibraryTest, ClipsMadeOnWorkerThreadsAreTheRecipesOwn) {
  SoundLibrary::Prepare();
  const AudioClipRef music = SoundLibrary::Get(SoundLibrary::kMusic);
  EXPECT_EQ(music->sampleCount(), AudioSynth::SampleCount(AudioSynth::MusicLoopSeconds(112.f, 8)));
  EXPECT_EQ(music->samples(), AudioSynth::MusicLoop("music", 112.f, 8)->samples());
  EXPECT_EQ(SoundLibrary::Get("chest_hit")->samples(),
            AudioSynth::Coins("chest_hit", 5, 22)->samples());
  EXPECT_TRUE(music->ready());
}

TEST(SoundLibraryTest, ClipsAreBuiltOnceAndUnknownNamesAreReported) {
  // Compares the clip references, so a second build would fail; the next line compares samples, so
  // the radio variants must really differ.
  EXPECT_EQ(SoundLibrary::Get("fire"), SoundLibrary::Get("fire"));
  EXPECT_NE(SoundLibrary::Get("radio0")->samples(), SoundLibrary::Get("radio1")->samples());
  Log::StartCapture();
  EXPECT_EQ(SoundLibrary::Get("kazoo"), nullptr);
  EXPECT_TRUE(Log::CapturedContains("kazoo"));
  Log::StopCapture();
}

}  // namespace
}  // namespace salvo
