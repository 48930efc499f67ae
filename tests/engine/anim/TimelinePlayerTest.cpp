/*
 * Plays a small timeline over a rocket and a flame and checks heights, activation, raised signals
 * and stops at known times. The fixture builds one timeline with an animated lift, two activation
 * ranges and five signals, and records each signal name in the order it is raised. Frames of 1/60
 * s advance the time only during play; after a jump in time, Evaluate applies the pose.
 */
#include "engine/anim/TimelinePlayer.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/GameObject.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace salvo {
namespace {

using testing::Ramp;

class TimelinePlayerTest : public testing::AnimFixture {
 protected:
  void SetUp() override {
    AnimFixture::SetUp();
    GameObject* cinematic = GameObject::Create("Cinematic");
    rocket = GameObject::Create("Rocket", cinematic->transform());
    GameObject::Create("Nose", rocket->transform());
    flame = GameObject::Create("Flame", cinematic->transform());
    player = cinematic->AddComponent<TimelinePlayer>();

    auto timeline = std::make_shared<Timeline>();
    // The clip starts at 0.5 s and lasts 1 s, so timeline time 1.0 is its middle and 1.5 its end.
    TimelineAnimationTrack lift{"Rocket", 0.5f, {}};
    lift.clip.length = 1.f;
    lift.clip.curves = {Ramp("", ClipProperty::kPositionY, 0.f, 10.f, 1.f),
                        Ramp("Nose", ClipProperty::kEulerZ, 0.f, 90.f, 1.f)};
    timeline->animationTracks = {lift};
    timeline->activationTracks = {{"Flame", {{0.25f, 0.75f}, {1.25f, 1.5f}}}};
    // Listed out of order on purpose. They have to be raised by time, and B and C, which share 1.0
    // s, in the order listed.
    timeline->signals = {{1.f, "B"}, {0.f, "Start"}, {0.4f, "A"}, {1.f, "C"}, {2.f, "End"}};
    player->SetTimeline(timeline);
    for (const char* name : {"Start", "A", "B", "C", "End"})
      player->signals().AddListener(name, [this, name] { raised.push_back(name); });
    player->stopped.AddListener([this] { ++stops; });
  }
  float Height() const { return rocket->transform()->localPosition().y; }

  GameObject* rocket = nullptr;
  GameObject* flame = nullptr;
  TimelinePlayer* player = nullptr;
  std::vector<std::string> raised;
  int stops = 0;
};

TEST_F(TimelinePlayerTest, PlaysTracksActivationAndSignalsInTimeOrder) {
  // The tracks end at 1.5 s; the last signal lies at 2 s.
  EXPECT_EQ(player->duration(), 2.0);
  Frames(5);
  EXPECT_TRUE(raised.empty());  // nothing before Play
  player->Play();
  Frames(6);                 // 0.1 s
  EXPECT_EQ(Height(), 0.f);  // the track starts at 0.5 s
  EXPECT_FALSE(flame->activeSelf());
  Frames(12);  // 0.3 s
  EXPECT_TRUE(flame->activeSelf());
  Frames(42);  // 1.0 s: halfway through the lift
  EXPECT_NEAR(Height(), 5.f, 1e-3f);
  EXPECT_NEAR(rocket->transform()->Find("Nose")->localEulerAngles().z, 45.f, 1e-2f);
  // 1.0 s falls in the gap between the two activation ranges.
  EXPECT_FALSE(flame->activeSelf());
  EXPECT_EQ(raised, (std::vector<std::string>{"Start", "A", "B", "C"}));
  Frames(60);
  EXPECT_EQ(raised.back(), "End");
  EXPECT_NEAR(Height(), 10.f, 1e-5f);
}

TEST_F(TimelinePlayerTest, HoldKeepsPlayingAtTheEndWhileNoneStopsAndCanReplay) {
  player->Play();
  // 2.5 s of frames overrun the 2 s timeline: the time stops at the end, and "End" is not raised
  // again.
  Frames(150);
  EXPECT_EQ(player->state(), TimelinePlayState::kPlaying);
  EXPECT_EQ(player->time(), 2.0);
  EXPECT_EQ(stops, 0);
  EXPECT_EQ(raised.size(), 5u);

  player->Stop();
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(player->time(), 0.0);
  EXPECT_NEAR(Height(), 10.f, 1e-5f);  // stopping leaves the objects as they are

  // In this mode the player stops itself at the end, which raises `stopped` a second time.
  player->wrapMode = TimelineWrapMode::kNone;
  raised.clear();
  player->Play();
  Frames(150);
  EXPECT_EQ(player->state(), TimelinePlayState::kStopped);
  EXPECT_EQ(stops, 2);
  EXPECT_EQ(raised, (std::vector<std::string>{"Start", "A", "B", "C", "End"}));
}

TEST_F(TimelinePlayerTest, PauseHoldsTimeAndSetTimeJumpsWithoutSignals) {
  player->Play();
  Frames(30);
  player->Pause();
  const double paused = player->time();
  Frames(30);
  EXPECT_EQ(player->time(), paused);
  // Jumps from 0.5 s over the signals at 1.0 s, which are absent from the list checked at the end.
  player->SetTime(1.5);
  player->Evaluate();
  EXPECT_NEAR(Height(), 10.f, 1e-5f);
  EXPECT_FALSE(flame->activeSelf());  // its range ends at 1.5 s
  // A range includes its start and excludes its end, so the flame is on at exactly 1.25 s.
  player->SetTime(1.25);
  player->Evaluate();
  EXPECT_TRUE(flame->activeSelf());
  // Continues from 1.25 s; a restart would have raised "Start" again.
  player->Play();  // resumes
  Frames(1);
  EXPECT_EQ(raised, (std::vector<std::string>{"Start", "A"}));
}

TEST_F(TimelinePlayerTest, BindingOverridesThePathAndAListenerMayStopThePlay) {
  GameObject* other = GameObject::Create("Other");
  player->SetBinding("Rocket", other->transform());
  bool stopOnce = true;
  // Added after the fixture's own listener for "A", which still records the name. The flag limits
  // the stop to the first play.
  player->signals().AddListener("A", [this, &stopOnce] {
    if (std::exchange(stopOnce, false))
      player->Stop();
  });
  player->Play();
  // A full second would reach B and C, but the play ended at 0.4 s.
  Frames(60);
  EXPECT_EQ(raised, (std::vector<std::string>{"Start", "A"}));
  EXPECT_EQ(player->state(), TimelinePlayState::kStopped);
  player->Play();
  Frames(45);  // 0.75 s into the second play
  EXPECT_EQ(raised, (std::vector<std::string>{"Start", "A", "Start", "A"}));
  // The lift is 0.25 s in, so the bound object stands at 2.5 while the rocket the path names stays
  // at 0.
  EXPECT_NEAR(other->transform()->localPosition().y, 2.5f, 1e-3f);
  EXPECT_EQ(Height(), 0.f);
}

}  // namespace
}  // namespace salvo
