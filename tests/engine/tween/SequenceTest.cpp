/*
 * Checks sequences, which place tweens, pauses and callbacks on one timeline and play them as a
 * unit. The tests build a sequence, run frames at 60 a second, and compare logged events or target
 * values with times worked out from the timeline. They also cover loops, killing, targets
 * destroyed midway, and the rule that a sequence is fixed once it has started.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "tests/engine/tween/TweenFixture.h"

namespace salvo {
namespace {

using testing::ExpectNear;
using SequenceTest = testing::TweenFixture;

struct Event {
  std::string what;
  long long frame;
  // Comparing the two event vectors needs this operator, and the stream operator below lets gtest
  // print readable events when they differ.
  bool operator==(const Event&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << e.what << "@" << e.frame;
}

TEST_F(SequenceTest, TimelineOrder) {
  std::vector<Event> events;
  auto note = [&events](std::string what) {
    // The returned callback holds its own copy of the name but only a reference to events, which
    // must outlive the sequence's run.
    return [&events, what] { events.push_back({what, Time::frameCount()}); };
  };
  auto tracked = [&](Tween t, const std::string& name) {
    return t.SetEase(Ease::kLinear).OnStart(note(name + " start")).OnComplete(note(name + " end"));
  };
  Transform* t = NewTransform();
  Sequence seq = Sequence::Create();
  // Join starts its tween together with the last appended one, and Insert takes a time counted
  // from the sequence's start. An event shows in the first frame at or past its time: 0.31 s * 60
  // = 18.6 gives frame 19, and 1.49 s gives 89.4, frame 90. The odd durations keep events off
  // exact frame boundaries, where rounding could shift them by one.
  seq.Append(tracked(DOLocalMoveX(t, 1.f, 0.99f), "a"))     // 0 .. 0.99
      .Join(tracked(DOLocalMoveY(t, 1.f, 0.49f), "b"))      // 0 .. 0.49
      .AppendInterval(0.5f)                                 // .. 1.49
      .AppendCallback(note("callback"))                     // 1.49
      .Insert(0.31f, tracked(DOScale(t, 2.f, 0.2f), "c"));  // 0.31 .. 0.51
  seq.OnStart(note("seq start")).OnComplete(note("seq end")).OnKill(note("seq kill"));
  Frames(120);
  const std::vector<Event> expected = {
      {"seq start", 1}, {"a start", 1}, {"b start", 1},   {"c start", 19}, {"b end", 30},
      {"c end", 31},    {"a end", 60},  {"callback", 90}, {"seq end", 90}, {"seq kill", 90},
  };
  EXPECT_EQ(events, expected);
  ExpectNear(t->localPosition(), Vector3(1, 1, 0));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, LaterTweensReadTheirStartWhenReached) {
  // A jump: up by 0.4 then down by 0.4, each relative to where the last one left it.
  Transform* t = NewTransform();
  t->SetLocalPosition(Vector3(0, 1, 0));
  Sequence::Create()
      .Append(DOLocalMoveY(t, 0.4f, 0.2f).SetRelative().SetEase(Ease::kInQuad))
      .Append(DOLocalMoveY(t, -0.4f, 0.2f).SetRelative().SetEase(Ease::kInQuad));
  // Twelve frames finish the rise to 1.4, and the thirteenth is 1/12 into the fall, so the
  // quadratic ease gives 1.4 - 0.4 / 144. Had the second tween read its start when it was created,
  // it would fall from 1 to 0.6 instead.
  Frames(13);
  EXPECT_NEAR(t->localPosition().y, 1.4f - 0.4f * (1.f / 60.f / 0.2f) * (1.f / 60.f / 0.2f), 1e-4f);
  Frames(12);
  EXPECT_NEAR(t->localPosition().y, 1.f, 1e-6f);
}

TEST_F(SequenceTest, LoopedTweenInsideJoinedWithAMove) {
  // Move up over 3 s; joined, scale to 0.5 and back (two yoyo loops of 1 s).
  Transform* t = NewTransform();
  Sequence seq =
      Sequence::Create()
          .Append(DOLocalMoveY(t, 300.f, 3.f).SetEase(Ease::kLinear))
          .Join(DOScale(t, 0.5f, 1.f).SetLoops(2, LoopType::kYoyo).SetEase(Ease::kLinear));
  Frames(30);
  ExpectNear(t->localScale(), Vector3(0.75f), 1e-3f);
  // Frame 90 is 1.5 s, halfway through the way back, so the scale is 0.75 again but rising.
  Frames(60);
  ExpectNear(t->localScale(), Vector3(0.75f), 1e-3f);
  Frames(31);
  ExpectNear(t->localScale(), Vector3(1.f));
  EXPECT_NEAR(t->localPosition().y, 121.f / 60.f * 100.f, 1e-2f);
  // The scale loops are over after 2 s, but the 3 s move keeps the sequence alive.
  EXPECT_TRUE(seq.IsActive());
  Frames(60);
  EXPECT_EQ(t->localPosition().y, 300.f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, EndlessPulseRestartsFromItsStart) {
  Color color = Color::white().WithAlpha(0.f);
  // The fades read and write the local colour through these two functions, so color has to outlive
  // the pulse.
  const auto get = [&] { return color; };
  const auto set = [&](Color c) { color = c; };
  int loopsStarted = 0;
  Sequence pulse = Sequence::Create();
  pulse.AppendCallback([&] { ++loopsStarted; })
      .Append(DOFade(nullptr, get, set, 1.f, 0.5f).SetEase(Ease::kLinear))
      .Append(DOFade(nullptr, get, set, 0.f, 0.5f).SetEase(Ease::kLinear))
      .SetLoops(-1);
  Frames(15);
  EXPECT_NEAR(color.a, 0.5f, 1e-3f);
  Frames(30);
  EXPECT_NEAR(color.a, 0.5f, 1e-3f);  // fading out
  Frames(30);                         // 1.25 s: fading in again
  EXPECT_NEAR(color.a, 0.5f, 1e-3f);
  EXPECT_EQ(loopsStarted, 2);
  // That makes 675 frames, or 11.25 s; one loop lasts 1 s, so loops began at seconds 0 to 11,
  // twelve in all. Stopping a quarter into a loop keeps the count clear of rounding at a boundary.
  Frames(600);
  EXPECT_TRUE(pulse.IsActive());
  EXPECT_EQ(loopsStarted, 12);
  pulse.Kill();
  const float a = color.a;
  Frames(10);
  EXPECT_EQ(color.a, a);
}

TEST_F(SequenceTest, KillingATargetKillsTheSequenceHoldingIt) {
  Transform* a = NewTransform("a");
  Transform* b = NewTransform("b");
  bool completed = false;
  Sequence seq = Sequence::Create();
  seq.Append(DOLocalMoveX(a, 1.f, 0.5f)).Append(DOLocalMoveX(b, 1.f, 0.5f)).OnComplete([&] {
    completed = true;
  });
  Frames(10);
  EXPECT_TRUE(Tweens::IsTweening(b));  // not started yet, but held by a running sequence
  // The count is 1 because the whole sequence is killed as one, not its tweens singly. Completing
  // it first carries both targets to their ends, even b, whose tween was due to start only at 0.5
  // s.
  EXPECT_EQ(Tweens::Kill(b, /*complete=*/true), 1);
  EXPECT_TRUE(completed);
  EXPECT_EQ(a->localPosition().x, 1.f);
  EXPECT_EQ(b->localPosition().x, 1.f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, DestroyedTargetIsSkippedAndTheRestPlays) {
  Transform* gone = NewTransform("gone");
  Transform* kept = NewTransform("kept");
  bool completed = false;
  Sequence::Create()
      .Append(DOLocalMoveX(gone, 1.f, 0.5f))
      .Append(DOLocalMoveX(kept, 1.f, 0.5f))
      .OnComplete([&] { completed = true; });
  Frames(5);
  Object::Destroy(gone->gameObject());
  // The 65 frames in total are about 1.08 s, just past the two tweens of 0.5 s each.
  Frames(60);
  EXPECT_EQ(kept->localPosition().x, 1.f);
  EXPECT_TRUE(completed);
}

// Always-on assertions a caller can trip (run in a fresh copy of the binary).
using SequenceDeathTest = SequenceTest;

TEST_F(SequenceDeathTest, ChangingAStartedSequenceStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Transform* t = NewTransform();
  Sequence seq = Sequence::Create();
  seq.Append(DOLocalMoveX(t, 1.f, 1.f));
  // Frames must run first, because before the start appending is still allowed.
  Frames(2);
  EXPECT_DEATH(seq.AppendInterval(0.5f), "a sequence cannot change once it has started");
}

}  // namespace
}  // namespace salvo
