/*
 * Creates tweens through the shortcuts and the general Tweens calls, steps the engine with
 * Frames(n), and checks what the tweens have written by then. Options are chained on the returned
 * handle before the next frame, so they are in place when the tween first advances. Expected
 * numbers come from taking frames / 60 as the elapsed seconds and passing the fraction through the
 * ease. Several tests run one frame more than the duration needs, so rounding in the summed time
 * cannot leave a tween just short of its end. Others cover lifetime: kills, destroyed targets,
 * callbacks that change the set of tweens, and routines that wait on a handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace salvo {
namespace {

using testing::ExpectNear;
using TweenTest = testing::TweenFixture;

// Frames are 1/60 s; durations below sit between frame boundaries where a step matters.

TEST_F(TweenTest, MovesToTheEndAndEnds) {
  Transform* t = NewTransform();
  Tween tween = DOLocalMove(t, Vector3(10, 0, 0), 1.f).SetEase(Ease::kLinear);
  Frames(30);
  ExpectNear(t->localPosition(), Vector3(5, 0, 0));
  EXPECT_TRUE(tween.IsActive());
  Frames(30);
  // Compared exactly, unlike the midpoint: the last step has to write the end value itself, not an
  // interpolation that comes close to it.
  EXPECT_EQ(t->localPosition(), Vector3(10, 0, 0));
  EXPECT_FALSE(tween.IsActive());
  // An ended tween leaves the active set by itself, without a Kill.
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Transform* t = NewTransform();
  DOLocalMoveX(t, 4.f, 1.f);
  Frames(30);
  // Half the time gives 1 - (1 - 0.5)^2 = 0.75 of the way, so 0.75 * 4 = 3. A linear ease would
  // give 2.
  EXPECT_NEAR(t->localPosition().x, 3.f, 1e-4f);
}

TEST_F(TweenTest, OneAxisLeavesTheOthersFree) {
  Transform* t = NewTransform();
  t->SetPosition(Vector3(1, 2, 3));
  DOMoveY(t, 4.f, 0.5f).SetEase(Ease::kLinear);
  Frames(15);
  // The y written so far is passed back unchanged. The tween has to read x and z afresh when it
  // writes; had it kept the vector from its start, they would jump back to 1 and 3.
  t->SetPosition(Vector3(7, t->position().y, 8));  // someone else moves x and z meanwhile
  Frames(15);
  ExpectNear(t->position(), Vector3(7, 4, 8));
}

TEST_F(TweenTest, CallbacksInOrder) {
  std::vector<std::string> events;
  Transform* t = NewTransform();
  // One number scales all three axes. The 0.1 s last 6 frames, so the 10 frames below run past the
  // end.
  DOScale(t, 2.f, 0.1f)
      .OnStart([&] { events.push_back("start"); })
      .OnUpdate([&] {
        // Folds repeated updates into one entry, so the expected list does not depend on the frame
        // count. back() needs a non-empty vector, which holds because OnStart comes before the
        // first OnUpdate.
        if (events.back() != "update")
          events.push_back("update");
      })
      .OnComplete([&] { events.push_back("complete"); })
      .OnKill([&] { events.push_back("kill"); });
  Frames(10);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "complete", "kill"}));
  ExpectNear(t->localScale(), Vector3(2.f));
}

// One row of the loop table: how the tween repeats, how long it runs, and the x and handle state
// expected then.
struct LoopCase {
  const char* name;
  // Counts all passes including the first; -1 repeats without end.
  int loops;
  LoopType type;
  int frames;
  float expectedX;
  bool active;
};

// At 90 frames a tween is halfway through its second pass: restart runs 0 to 10 again and yoyo
// runs 10 to 0, both at 5, while incremental runs 10 to 20 and is at 15. The endless case stops at
// 10.5 s, halfway through the eleventh pass. The odd frame in 121 and 181 carries the tween past
// its last boundary.
TEST_F(TweenTest, Loops) {
  // 0 -> 10 over 1 s, linear.
  const LoopCase cases[] = {
      {.name = "restart, second loop",
       .loops = 2,
       .type = LoopType::kRestart,
       .frames = 90,
       .expectedX = 5.f,
       .active = true},
      {.name = "restart, end",
       .loops = 2,
       .type = LoopType::kRestart,
       .frames = 121,
       .expectedX = 10.f,
       .active = false},
      {.name = "yoyo, on the way back",
       .loops = 2,
       .type = LoopType::kYoyo,
       .frames = 90,
       .expectedX = 5.f,
       .active = true},
      {.name = "yoyo, back at the start",
       .loops = 2,
       .type = LoopType::kYoyo,
       .frames = 121,
       .expectedX = 0.f,
       .active = false},
      {.name = "yoyo, three loops end at the end",
       .loops = 3,
       .type = LoopType::kYoyo,
       .frames = 181,
       .expectedX = 10.f,
       .active = false},
      {.name = "incremental, second loop",
       .loops = 2,
       .type = LoopType::kIncremental,
       .frames = 90,
       .expectedX = 15.f,
       .active = true},
      {.name = "incremental, end",
       .loops = 2,
       .type = LoopType::kIncremental,
       .frames = 121,
       .expectedX = 20.f,
       .active = false},
      {.name = "endless yoyo keeps going",
       .loops = -1,
       .type = LoopType::kYoyo,
       .frames = 630,
       .expectedX = 5.f,
       .active = true},
  };
  for (const LoopCase& c : cases) {
    // A new transform for each row, so x starts from 0 whatever the row before left behind.
    Transform* t = NewTransform();
    Tween tween = DOLocalMoveX(t, 10.f, 1.f).SetEase(Ease::kLinear).SetLoops(c.loops, c.type);
    Frames(c.frames);
    EXPECT_NEAR(t->localPosition().x, c.expectedX, 1e-3f) << c.name;
    EXPECT_EQ(tween.IsActive(), c.active) << c.name;
    // The rows that are still active, the endless one among them, must not run on into the next
    // row.
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, DelayWaitsBeforeReadingTheStart) {
  Transform* t = NewTransform();
  bool started = false;
  DOLocalMoveX(t, 10.f, 1.f).SetEase(Ease::kLinear).SetDelay(0.5f).OnStart([&] { started = true; });
  // 20 frames are a third of a second, still inside the 0.5 s delay of 30 frames.
  Frames(20);
  EXPECT_FALSE(started);
  t->SetLocalPosition(Vector3(2, 0, 0));  // the start is read when the delay is over
  Frames(11);
  EXPECT_TRUE(started);
  Frames(29);
  // 60 frames less the 30 of delay leave half the move: 2 + (10 - 2) * 0.5 = 6. A start read at
  // creation would give 5.
  EXPECT_NEAR(t->localPosition().x, 6.f, 1e-3f);
}

// With a time scale of 0 the scaled clock stands still, so the first tween makes no progress,
// while the second follows unscaled time and finishes its 0.5 s within 31 frames.
TEST_F(TweenTest, IgnoringTheTimeScaleRunsWhileTimeIsFrozen) {
  Transform* frozen = NewTransform();
  Transform* real = NewTransform();
  Time::SetTimeScale(0.f);
  DOLocalMoveX(frozen, 1.f, 0.5f);
  Tween unscaled = DOLocalMoveX(real, 1.f, 0.5f).SetIgnoreTimeScale();
  Frames(31);
  EXPECT_EQ(frozen->localPosition().x, 0.f);
  EXPECT_EQ(real->localPosition().x, 1.f);
  EXPECT_FALSE(unscaled.IsActive());
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStart) {
  Transform* t = NewTransform();
  t->SetLocalPosition(Vector3(0, 1, 0));
  // Ends at 1 + 0.4 = 1.4; without SetRelative it would move down to 0.4.
  DOLocalMoveY(t, 0.4f, 0.2f).SetRelative();
  Transform* s = NewTransform();
  s->SetLocalScale(Vector3(2.f));
  // The offset is added per axis, so the zeros keep y and z at 2 rather than shrinking them to 0.
  DOScale(s, Vector3(1, 0, 0), 0.2f).SetRelative();
  Frames(13);
  ExpectNear(t->localPosition(), Vector3(0, 1.4f, 0));
  ExpectNear(s->localScale(), Vector3(3, 2, 2));
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistance) {
  Transform* t = NewTransform();
  t->SetLocalPosition(Vector3(0, 0, 2));
  // With SetSpeedBased the last argument is a speed, not a duration. The move covers (6, 0, 8),
  // which is 10 units long, so it takes 10 / 5 = 2 s.
  Tween tween = DOLocalMove(t, Vector3(6, 0, 10), 5.f).SetSpeedBased().SetEase(Ease::kLinear);
  Frames(60);  // 10 units at 5 units a second: halfway after 1 s
  EXPECT_FLOAT_EQ(tween.duration(), 2.f);
  ExpectNear(t->localPosition(), Vector3(3, 0, 6), 1e-3f);
  Frames(61);
  ExpectNear(t->localPosition(), Vector3(6, 0, 10));
  EXPECT_FALSE(tween.IsActive());
}

// Killing by target reaches all the tweens on that object and returns how many there were. With
// complete set they first jump to their end values and raise OnComplete as well as OnKill; without
// it the value stays as last written. Tweens on other targets go on.
TEST_F(TweenTest, KillByTargetCompletesOrStops) {
  Transform* a = NewTransform("a");
  Transform* b = NewTransform("b");
  int completed = 0, killed = 0;
  DOLocalMove(a, Vector3(1, 2, 3), 1.f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  DOScale(a, 3.f, 1.f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  Tween other = DOLocalMoveX(b, 5.f, 1.f);
  Frames(10);
  EXPECT_TRUE(Tweens::IsTweening(a));
  EXPECT_EQ(Tweens::Kill(a, /*complete=*/true), 2);
  EXPECT_EQ(a->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(a->localScale(), Vector3(3.f));
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(killed, 2);
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_TRUE(other.IsActive());

  // Taken partway through the move, so any later write would show as a difference.
  const float x = b->localPosition().x;
  EXPECT_EQ(Tweens::Kill(b), 1);  // without completing: stays where it is
  Frames(5);
  EXPECT_EQ(b->localPosition().x, x);
  EXPECT_EQ(completed, 2);
}

// A plain component with one float, used to tween a value that has no shortcut of its own.
class Gauge : public Component {
 public:
  float level = 0.f;
};

// Kept outside the component so that it can still be read once the gauge is destroyed. The test
// sets it back to 0 before use.
int gaugeWrites = 0;

TEST_F(TweenTest, StopsSilentlyWhenItsTargetIsDestroyed) {
  Gauge* gauge = GameObject::Create("gauge")->AddComponent<Gauge>();
  gaugeWrites = 0;
  bool completed = false, killed = false;
  // The setter writes through a plain pointer: a write after the destruction would be a
  // use after free (the sanitizer build catches it).
  Tween tween = Tweens::To(
                    gauge, [gauge] { return gauge->level; },
                    [gauge](float v) {
                      gauge->level = v;
                      ++gaugeWrites;
                    },
                    1.f, 1.f)
                    .OnComplete([&] { completed = true; })
                    .OnKill([&] { killed = true; });
  Frames(10);
  // One write per frame, counting the first.
  EXPECT_EQ(gaugeWrites, 10);
  Object::Destroy(gauge->gameObject());  // at the end of this frame
  Frames(1);
  // The object lives until the end of the frame, so the tween stage still writes once: 10 + 1 =
  // 11. From then on the count must stand still.
  EXPECT_EQ(gaugeWrites, 11);
  Frames(60);
  EXPECT_EQ(gaugeWrites, 11);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_TRUE(killed);  // OnKill tells the owner the tween is gone
}

TEST_F(TweenTest, EndedHandlesAreInert) {
  Transform* t = NewTransform();
  // 0.01 s is shorter than a frame, so the tween is over within the two frames below.
  Tween old = DOLocalMoveX(t, 1.f, 0.01f);
  Frames(2);
  ASSERT_FALSE(old.IsActive());
  Tween fresh = DOLocalMoveX(t, 5.f, 1.f);  // may reuse the old slot
  old.Kill();
  // Calls on an ended handle must do nothing, even if its slot now holds another tween. Were they
  // to reach the fresh one, it would wait 3 s and loop for ever, and could not be finished after
  // 61 frames.
  old.SetDelay(3.f).SetLoops(-1);
  EXPECT_TRUE(fresh.IsActive());
  Frames(61);
  EXPECT_EQ(t->localPosition().x, 5.f);
  EXPECT_FALSE(fresh.IsActive());
}

TEST_F(TweenTest, CallbackMayKillAndCreateTweens) {
  Transform* t = NewTransform();
  // Declared ahead of the assignment because the callback captures it by reference; it holds the
  // running tween by the time the first update calls Kill on it.
  Tween first;
  first = DOLocalMoveX(t, 1.f, 1.f).OnUpdate([&] {
    // Both calls come while the tween stage is in the middle of an update, so the set of tweens
    // shrinks and grows under it.
    first.Kill();
    DOLocalMoveY(t, 2.f, 0.1f);
  });
  Frames(1);
  EXPECT_FALSE(first.IsActive());
  // Just the y tween is left. A second run of the callback would have added another.
  EXPECT_EQ(Tweens::activeCount(), 1);
  Frames(10);
  EXPECT_EQ(t->localPosition().y, 2.f);
}

// The pointers refer to locals of the test, which must outlive the routine.
Routine MoveAndReport(Transform* t, int* resumedFrame, float* xWhenResumed) {
  // 0.24 s is 14.4 frames, so the tween ends in the 15th.
  co_await DOLocalMoveX(t, 3.f, 0.24f).WaitForCompletion();
  *resumedFrame = static_cast<int>(Time::frameCount());
  *xWhenResumed = t->localPosition().x;
}

// Takes the handle by value, so the routine keeps its own copy while it is suspended.
Routine WaitForKilled(Tween tween, bool* resumed) {
  co_await tween.WaitForCompletion();
  *resumed = true;
}

TEST_F(TweenTest, RoutineWaitsForATween) {
  Transform* t = NewTransform();
  int resumedFrame = -1;
  float x = 0.f;
  Scheduler::Start(MoveAndReport(t, &resumedFrame, &x), nullptr);
  Frames(15);  // the tween ends in frame 15's tween stage, after the routines
  EXPECT_EQ(resumedFrame, -1);
  Frames(1);
  EXPECT_EQ(x, 3.f);
  // The waiter resumes in the frame after the tween's end, when the routines run again, and finds
  // the end value already written.
  EXPECT_EQ(resumedFrame, static_cast<int>(Time::frameCount()));

  // A killed tween releases its waiter too.
  Tween endless = DOLocalMoveZ(t, 1.f, 1.f).SetLoops(-1);
  bool resumed = false;
  Scheduler::Start(WaitForKilled(endless, &resumed), nullptr);
  Frames(3);
  EXPECT_FALSE(resumed);
  // The tween loops without end, so completion cannot release the waiter; the kill has to.
  endless.Kill();
  Frames(1);
  EXPECT_TRUE(resumed);
}

TEST_F(TweenTest, ValuesOfOtherComponents) {
  Color color(0.2f, 0.4f, 0.6f, 0.f);
  float fill = 0.3f;
  float progress = -1.f;
  // The start is the camera's default field of view: 40 halfway to 20 means it was 60.
  Camera* camera = GameObject::Create("camera")->AddComponent<Camera>();
  // No target object is given, so the value is reached through the getter and setter alone. They
  // capture locals that stay in scope for the whole test.
  DOFade(
      nullptr, [&] { return color; }, [&](Color c) { color = c; }, 1.f, 0.5f)
      .SetEase(Ease::kLinear);
  DOFillAmount(
      nullptr, [&] { return fill; }, [&](float v) { fill = v; }, 7.f, 0.5f);
  DOFieldOfView(camera, 20.f, 0.5f).SetEase(Ease::kLinear);
  Tweens::Value(0.f, 1.f, 0.5f, [&](float p) { progress = p; }).SetEase(Ease::kInQuart);
  Frames(15);
  EXPECT_NEAR(color.a, 0.5f, 1e-4f);
  color.r = 0.9f;  // another writer changes the other channels meanwhile
  EXPECT_NEAR(camera->fieldOfView, 40.f, 1e-3f);
  // A quarter second is half the time, and 0.5^4 = 0.0625.
  EXPECT_NEAR(progress, 0.0625f, 1e-4f);
  Frames(16);
  // Red keeps the other writer's 0.9, so the fade takes the current colour at each write and
  // replaces just the alpha.
  EXPECT_EQ(color, Color(0.9f, 0.4f, 0.6f, 1.f));
  EXPECT_EQ(fill, 1.f);  // the end is clamped to a full bar
  EXPECT_EQ(camera->fieldOfView, 20.f);
  EXPECT_EQ(progress, 1.f);
}

TEST_F(TweenTest, CustomCurveAsEase) {
  Transform* t = NewTransform();
  // Over the key span 0..2: up to 1.5 at the middle, back to 1 at the end.
  const AnimationCurve curve({{0.f, 0.f, 0.f, 0.f}, {1.f, 1.5f, 0.f, 0.f}, {2.f, 1.f, 0.f, 0.f}});
  // The tween's 0..1 is stretched over the key span, so half the time reads the key at 1: 1.5 * 10
  // = 15. The overshoot past the end value is not clamped.
  DOLocalMoveX(t, 10.f, 1.f).SetEase(curve);
  Frames(30);
  EXPECT_NEAR(t->localPosition().x, 15.f, 1e-3f);
  Frames(31);
  EXPECT_EQ(t->localPosition().x, 10.f);
}

// The strength is zero on x and z, so those must stay exactly equal, while y may stray from its
// start of 2 by at most 0.1. The shake lasts 18 frames and the 19th finds it over.
TEST_F(TweenTest, ShakeStaysWithinStrengthAndReturns) {
  Vector3 offset(1, 2, 3);
  float largest = 0.f;
  Tweens::Shake(
      nullptr, [&] { return offset; }, [&](Vector3 v) { offset = v; }, 0.3f, Vector3(0, 0.1f, 0))
      .OnUpdate([&] {
        EXPECT_EQ(offset.x, 1.f);
        EXPECT_EQ(offset.z, 3.f);
        EXPECT_LE(std::abs(offset.y - 2.f), 0.1f + 1e-5f);
        largest = std::max(largest, std::abs(offset.y - 2.f));
      });
  Frames(19);
  // Without this, a shake that wrote nothing but the start value would pass the bounds above.
  EXPECT_GT(largest, 0.02f);  // it did shake
  ExpectNear(offset, Vector3(1, 2, 3), 1e-6f);
}

TEST_F(TweenTest, PunchSwingsOutAndComesBack) {
  Transform* t = NewTransform();
  t->SetLocalScale(Vector3(1.f));
  DOPunchScale(t, Vector3(0.5f), 1.f, 2);
  // Two half waves damped by (1 - f): 0.5 * 0.75 out at a quarter of the time, then
  // 0.5 * 0.25 to the other side at three quarters.
  Frames(15);
  ExpectNear(t->localScale(), Vector3(1.375f), 1e-3f);
  Frames(30);
  // 45 frames in, the swing is on the other side: 1 - 0.5 * 0.25 = 0.875.
  ExpectNear(t->localScale(), Vector3(0.875f), 1e-3f);
  Frames(16);
  ExpectNear(t->localScale(), Vector3(1.f), 1e-6f);
}

TEST_F(TweenTest, PathMovesAtConstantSpeedAndFacesAhead) {
  Transform* t = NewTransform();
  // An L of lengths 3 and 1: at three quarters of the time, the corner.
  DOPath(t, {Vector3(0, 0, 0), Vector3(0, 0, 3), Vector3(1, 0, 3)}, 1.f, 0.01f)
      .SetEase(Ease::kLinear);
  Frames(15);
  // The path is 4 units long, so a quarter of the time is 1 unit along. Giving both legs equal
  // time would put it at 1.5.
  ExpectNear(t->position(), Vector3(0, 0, 1));
  ExpectNear(t->forward(), Vector3(0, 0, 1));
  Frames(30);
  ExpectNear(t->position(), Vector3(0, 0, 3), 1e-3f);
  // 55 frames are about 3.67 units along, well into the second leg, so it faces along x.
  Frames(10);
  ExpectNear(t->forward(), Vector3(1, 0, 0));
  Frames(6);
  ExpectNear(t->position(), Vector3(1, 0, 3));
}

}  // namespace
}  // namespace salvo
