/*
 * Checks the order of work inside one frame and how the clocks move from frame to frame. A
 * component, loop hooks and two routines append their names to one shared list, which is then
 * compared with the expected sequence. The clock tests drive frames of known length and compare
 * scaled, unscaled and real time.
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

// At namespace scope so that the hooks, which capture nothing, can reach it along with the
// component and routines.
std::vector<std::string> order;

class Stages : public Component {
 public:
  void FixedUpdate() override { order.push_back("fixed"); }
  void Update() override { order.push_back("update"); }
  void LateUpdate() override { order.push_back("late"); }
};

// Waits before it records, so starting the routine adds nothing to the list.
Routine EndOfFrame() {
  for (;;) {
    co_await WaitForEndOfFrame();
    order.push_back("endOfFrame");
  }
}

Routine EachFrame() {
  for (;;) {
    co_await NextFrame();
    order.push_back("routine");
  }
}

class FrameLoopTest : public testing::EngineFixture {};

TEST_F(FrameLoopTest, OneFrameRunsItsStagesInOrder) {
  Stages* s = GameObject::Create("s")->AddComponent<Stages>();
  FrameLoop::AddHook(FrameStage::kInput, [] { order.push_back("input"); });
  FrameLoop::AddHook(FrameStage::kPhysicsSimulate, [] { order.push_back("simulate"); });
  FrameLoop::AddHook(FrameStage::kTweens, [] { order.push_back("tweens"); });
  FrameLoop::AddHook(FrameStage::kRender, [] { order.push_back("render"); });
  s->StartCoroutine(EndOfFrame());
  s->StartCoroutine(EachFrame());
  Frames(1, 0.02);  // exactly one physics step
  // Drops the first frame's entries, leaving exactly one full frame to compare.
  order.clear();
  Frames(1, 0.02);
  EXPECT_EQ(order, (std::vector<std::string>{"input", "fixed", "simulate", "update", "routine",
                                             "tweens", "late", "render", "endOfFrame"}));
}

// Sixty default frames make one unscaled second, which at scale 0.5 is 0.5 s of game time.
TEST_F(FrameLoopTest, TimeAdvancesByTheScaledDeltaAndFrameDeltaIsCapped) {
  Time::SetTimeScale(0.5f);
  Frames(60);
  EXPECT_NEAR(Time::time(), 0.5, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-6);
  EXPECT_EQ(Time::frameCount(), 60);
  // The frame's delta is cut to the maximum, but the real-time clock takes the full stall: 1 + 5 =
  // 6 s.
  Frames(1, 5.0);  // a long stall
  EXPECT_NEAR(Time::unscaledDeltaTime(), Time::maximumDeltaTime(), 1e-6);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 6.0, 1e-6);
}

TEST_F(FrameLoopTest, TheWallClockCanBePinned) {
  const auto pinned = std::chrono::system_clock::time_point(std::chrono::milliseconds(1234567));
  Time::SetWallClockForTest(pinned);
  EXPECT_EQ(Time::WallClockNow(), pinned);
  // An empty value goes back to the running clock, which is decades past the pinned time, about 20
  // minutes after the 1970 epoch.
  Time::SetWallClockForTest(std::nullopt);
  EXPECT_NE(Time::WallClockNow(), pinned);
}

}  // namespace
}  // namespace salvo
