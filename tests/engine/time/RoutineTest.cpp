/*
 * Checks how coroutines run on a host component: when their steps run, which clock the waits
 * follow and what stops a routine. A test starts routines on the Host made in SetUp, advances the
 * engine with Frames, then compares what the routines left in the shared steps log or in variables
 * passed by pointer. Sixty frames make one second of unscaled time, so expected counts and times
 * follow from the number of frames run. Variables passed by pointer must stay alive while frames
 * run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

std::vector<std::string> steps;

class Host : public Component {};

// The id is taken by value because the coroutine frame keeps its own copy across suspensions; a
// reference would dangle once the caller's temporary string was gone.
Routine Steps(std::string id) {
  steps.push_back(id + "0");
  co_await NextFrame();
  steps.push_back(id + "1");
  co_await NextFrame();
  steps.push_back(id + "2");
}

Routine Child() {
  steps.push_back("child0");
  co_await NextFrame();
  steps.push_back("child1");
}

Routine Parent() {
  steps.push_back("parent0");
  // The child's first step runs at once, within the parent's first step, and the parent goes on in
  // the same frame in which the child ends.
  co_await Child();
  steps.push_back("parent1");
}

Routine WaitGame(float seconds, double* doneAt) {
  // The wait counts game time but its end is recorded in unscaled time, so both kinds of wait can
  // be compared on one clock.
  co_await WaitForSeconds(seconds);
  *doneAt = Time::unscaledTime();
}

Routine WaitReal(float seconds, double* doneAt) {
  co_await WaitForSecondsRealtime(seconds);
  *doneAt = Time::unscaledTime();
}

Routine CountSteps(int* count) {
  // The loop has no exit, so the routine lasts until something outside it ends it.
  for (;;) {
    co_await WaitForFixedUpdate();
    ++*count;
  }
}

Routine StopsItself(Host* host, int* after) {
  // The call is made from inside the running step, which still continues to the next co_await;
  // from there the routine must not be resumed.
  host->StopAllCoroutines();
  co_await NextFrame();
  ++*after;
}

Routine Throws() {
  co_await NextFrame();
  throw std::runtime_error("boom");
}

class RoutineTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    steps.clear();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  Host* host = nullptr;
};

TEST_F(RoutineTest, StartingRunsTheFirstStepBeforeTheCallerContinues) {
  host->StartCoroutine(Steps("a"));
  steps.push_back("caller");
  Frames(2);
  EXPECT_EQ(steps, (std::vector<std::string>{"a0", "caller", "a1", "a2"}));
}

TEST_F(RoutineTest, AwaitingAChildRoutineResumesAfterIt) {
  Coroutine c = host->StartCoroutine(Parent());
  EXPECT_EQ(steps, (std::vector<std::string>{"parent0", "child0"}));
  EXPECT_TRUE(c.IsRunning());
  Frames(1);
  EXPECT_EQ(steps, (std::vector<std::string>{"parent0", "child0", "child1", "parent1"}));
  EXPECT_FALSE(c.IsRunning());
  EXPECT_EQ(Scheduler::RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingAParentStopsTheChildItRuns) {
  Coroutine c = host->StartCoroutine(Parent());
  host->StopCoroutine(c);
  Frames(2);
  EXPECT_EQ(steps, (std::vector<std::string>{"parent0", "child0"}));
  EXPECT_EQ(Scheduler::RunningCount(), 0u);
}

// Game-time waits follow the time scale; real-time waits do not.
struct ScaleCase {
  float scale;
  bool gameFinishes;
  double gameAt;  // unscaled seconds when a 0.6 s game-time wait ends
};

// The leading :: selects gtest's namespace, since plain testing:: names the one that holds
// EngineFixture.
class TimeScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleTest, GameTimeWaitsScaleAndRealTimeWaitsDoNot) {
  const ScaleCase param = GetParam();
  Time::SetTimeScale(param.scale);
  double gameDone = -1, realDone = -1;
  host->StartCoroutine(WaitGame(0.6f, &gameDone));
  host->StartCoroutine(WaitReal(0.6f, &realDone));
  Frames(120);  // two seconds
  const double frame = FrameLoop::kHeadlessFrameSeconds;
  // A wait can end only on a frame, so it may be late by up to one frame; the extra 1e-6 absorbs
  // rounding.
  EXPECT_NEAR(realDone, 0.6, frame + 1e-6);
  // At scale 0.6 a wait of 0.6 s takes 0.6 / 0.6 = 1.0 unscaled second. At scale 0 it never ends,
  // and gameDone keeps its initial -1.
  if (param.gameFinishes) {
    EXPECT_NEAR(gameDone, param.gameAt, frame + 1e-6);
  } else {
    EXPECT_EQ(gameDone, -1) << "time scale 0 stops game time";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, TimeScaleTest,
    ::testing::Values(ScaleCase{.scale = 0.f, .gameFinishes = false, .gameAt = 0},
                      ScaleCase{.scale = 0.6f, .gameFinishes = true, .gameAt = 1.0},
                      ScaleCase{.scale = 1.f, .gameFinishes = true, .gameAt = 0.6}),
    [](const ::testing::TestParamInfo<ScaleCase>& testInfo) {
      // Test names may not contain a dot, so the scale is written as a whole percentage: scale0,
      // scale60, scale100.
      return "scale" + std::to_string(static_cast<int>(testInfo.param.scale * 100));
    });

TEST_F(RoutineTest, PhysicsStepWaitsResumeOncePerFixedStep) {
  int count = 0;
  host->StartCoroutine(CountSteps(&count));
  Frames(60);  // one second of 0.02 s steps
  EXPECT_EQ(count, 50);
  // At half speed 60 frames hold 0.5 s of game time, which adds 0.5 / 0.02 = 25 steps to the first
  // 50.
  Time::SetTimeScale(0.5f);
  Frames(60);
  EXPECT_EQ(count, 75);
}

TEST_F(RoutineTest, DeactivatingStopsRoutinesButDisablingDoesNot) {
  host->StartCoroutine(Steps("a"));
  host->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(steps.back(), "a1") << "a disabled component's routines go on";
  // Reactivating at once shows that the routine is gone rather than paused: a paused one would log
  // "a2" in the next frames.
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(steps.back(), "a1") << "deactivation stopped it";
  EXPECT_EQ(Scheduler::RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndStartingOnAnInactiveObjectFails) {
  int after = 0;
  host->StartCoroutine(StopsItself(host, &after));
  Frames(2);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(Scheduler::RunningCount(), 0u);

  Log::StartCapture();
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(host->StartCoroutine(Steps("x")).IsRunning());
  // The log is still empty from SetUp, so not even the first step ran, though StartCoroutine
  // normally runs it at once.
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(Log::CapturedContains("inactive"));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
  Log::StartCapture();
  Coroutine c = host->StartCoroutine(Throws());
  Frames(1);
  EXPECT_FALSE(c.IsRunning());
  EXPECT_TRUE(Log::CapturedContains("boom"));
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
  Coroutine c = host->StartCoroutine(Steps("a"));
  // Destruction is not immediate: the routine still logs "a1" in the next frame, and is stopped
  // before "a2".
  Object::Destroy(host->gameObject());
  Frames(3);
  EXPECT_FALSE(c.IsRunning());
  EXPECT_EQ(steps, (std::vector<std::string>{"a0", "a1"}));
}

Routine WaitPredicate(bool* flag, int* resumed) {
  co_await WaitUntil([flag] { return *flag; });
  ++*resumed;
}

// Unlike the parent awaiting a fresh child, this waits through a handle for a routine that was
// started separately.
Routine WaitOther(Coroutine other, int* resumed) {
  co_await other;
  ++*resumed;
}

TEST_F(RoutineTest, PredicateAndOtherRoutineWaits) {
  bool flag = false;
  int resumed = 0;
  host->StartCoroutine(WaitPredicate(&flag, &resumed));
  Coroutine longRunning = host->StartCoroutine(Steps("s"));
  host->StartCoroutine(WaitOther(longRunning, &resumed));
  Frames(1);
  EXPECT_EQ(resumed, 0);
  flag = true;
  // Steps("s") logs s0 on starting, s1 in the first frame and ends in this second one, which also
  // resumes its waiter.
  Frames(1);
  EXPECT_EQ(resumed, 2) << "the predicate held and the awaited routine ended";
}

}  // namespace
}  // namespace salvo
