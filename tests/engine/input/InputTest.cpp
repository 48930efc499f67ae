/*
 * Checks how timed touch scripts and raw SDL events turn into touches, a mouse button and axes
 * that hold for one frame at a time. A test hands its events to Input first and then runs headless
 * frames, since the outcome shows up only once a frame has run. Input is global state, so the
 * fixture installs it before each test. The expected pixels come from a screen 1080 wide and 1920
 * high with y pointing up, while SDL counts y downwards from the top.
 */
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Screen.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// Script times are written as multiples of this, so an event at n * kFrame is expected to show in
// frame n.
constexpr double kFrame = FrameLoop::kHeadlessFrameSeconds;

class InputTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Input::Install();
  }
};

// A copy of what Input reports in one frame. Input answers for the current frame only, so a test
// that compares several frames has to save each one as it passes.
struct FrameRecord {
  int count = 0;
  // Stays kBegan when there was no touch, so check count before reading the phase, position or
  // delta.
  TouchPhase phase = TouchPhase::kBegan;
  Vector2 position{0.f}, delta{0.f};
  bool held = false, down = false, up = false;
};

FrameRecord Record() {
  FrameRecord r;
  r.count = Input::touchCount();
  if (r.count > 0) {
    const Touch t = Input::GetTouch(0);
    r.phase = t.phase;
    r.position = t.position;
    r.delta = t.deltaPosition;
  }
  r.held = Input::GetMouseButton(0);
  r.down = Input::GetMouseButtonDown(0);
  r.up = Input::GetMouseButtonUp(0);
  return r;
}

// Runs n frames and records each one right after it ran. The result has n + 1 entries, so f[3] is
// the third frame and needs no index shift.
std::vector<FrameRecord> RunFrames(int n) {
  std::vector<FrameRecord> frames(1);  // frame 0: before the first frame
  for (int i = 1; i <= n; ++i) {
    FrameLoop::RunFrame(kFrame);
    frames.push_back(Record());
  }
  return frames;
}

// The finger goes down in frame 2, rests in 3, moves in 4 and 5, rests in 6 and lifts in 7. The
// phases in `expected` follow that order, starting at frame 2.
TEST_F(InputTest, ScriptedDragGoesThroughItsPhasesInTheRightFrames) {
  TouchScript script;
  script.Down(2 * kFrame, {100, 100})
      .Move(4 * kFrame, {150, 100})
      .Move(5 * kFrame, {170, 130})
      .Up(7 * kFrame, {200, 140});
  Input::Play(script);
  const auto f = RunFrames(8);

  EXPECT_EQ(f[1].count, 0);
  const TouchPhase expected[] = {TouchPhase::kBegan, TouchPhase::kStationary, TouchPhase::kMoved,
                                 TouchPhase::kMoved, TouchPhase::kStationary, TouchPhase::kEnded};
  Vector2 sum(0.f);
  for (int frame = 2; frame <= 7; ++frame) {
    SCOPED_TRACE(frame);
    // The lifted touch still counts in frame 7, which is where its kEnded phase can be read. It is
    // gone in frame 8.
    ASSERT_EQ(f[frame].count, 1);
    EXPECT_EQ(f[frame].phase, expected[frame - 2]);
    // In the release frame the button is already no longer held; held and up do not overlap.
    EXPECT_EQ(f[frame].held, frame < 7);
    EXPECT_EQ(f[frame].down, frame == 2);
    EXPECT_EQ(f[frame].up, frame == 7);
    sum += f[frame].delta;
  }
  // A new touch has no earlier position to compare with, so its first delta is zero and not the
  // distance from the origin.
  EXPECT_EQ(f[2].delta, Vector2(0.f));
  EXPECT_EQ(f[4].delta, Vector2(50, 0));
  EXPECT_EQ(f[7].position, Vector2(200, 140));
  // The deltas are (50, 0), (20, 30) and, in the lifting frame, (30, 10). Code that adds up deltas
  // must include the kEnded frame, or it loses the last stretch.
  EXPECT_EQ(sum, Vector2(100, 40));  // the whole drag
  EXPECT_EQ(f[8].count, 0);
  EXPECT_FALSE(f[8].up);
  EXPECT_FALSE(Input::isPlaying());
}

// Press and release fall on the same instant, yet the release is held back to frame 2. Were both
// applied in frame 1, code that polls once per frame could miss the tap.
TEST_F(InputTest, DownAndUpBetweenTwoFramesStillPressAndReleaseOneFrameEach) {
  TouchScript script;
  script.Tap(kFrame, {10, 20}, 0.0);
  Input::Play(script);
  const auto f = RunFrames(3);
  EXPECT_TRUE(f[1].down && f[1].held && !f[1].up);
  EXPECT_EQ(f[1].phase, TouchPhase::kBegan);
  EXPECT_TRUE(f[2].up && !f[2].held && !f[2].down);
  EXPECT_EQ(f[2].phase, TouchPhase::kEnded);
  EXPECT_FALSE(f[3].up || f[3].down || f[3].held);
}

// The finger that went down first drives mouse button 0, and it keeps that role until it lifts.
// Script fingers 0, 1 and 2 are the script's own labels; the reported fingerId is handed out
// separately.
TEST_F(InputTest, SecondFingerIsNotThePrimaryPointerAndIdsAreReused) {
  TouchScript script;
  script.Down(kFrame, {10, 10}, 0)
      .Down(2 * kFrame, {500, 500}, 1)
      .Up(3 * kFrame, {10, 10}, 0)
      .Down(4 * kFrame, {20, 20}, 2);
  Input::Play(script);

  FrameLoop::RunFrame(kFrame);
  FrameLoop::RunFrame(kFrame);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));  // the second finger presses nothing

  FrameLoop::RunFrame(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));  // the first finger was the pointer

  FrameLoop::RunFrame(kFrame);
  ASSERT_EQ(Input::touchCount(), 2);
  // The index into the touches is not the finger id. Once finger 0 has left, the older touch with
  // id 1 moves to index 0, and the new touch follows it with the reused id 0.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the lowest free id again
  EXPECT_FALSE(Input::GetMouseButton(0));     // no new primary while another finger is down
}

// Frame 3 both cancels the first finger and brings in the second. The button reports just the
// release in that frame and the press in frame 4, so the two edges never share a frame.
TEST_F(InputTest, ANewFingerAfterThePointerWasCancelledBecomesThePointerNextFrame) {
  TouchScript script;
  script.Down(kFrame, {10, 10}, 0).Down(3 * kFrame, {50, 50}, 1);
  Input::Play(script);
  FrameLoop::RunFrame(kFrame);
  FrameLoop::RunFrame(kFrame);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Input::HandleSdlEvent(focus);
  FrameLoop::RunFrame(kFrame);  // cancelled, and the second finger arrives
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  FrameLoop::RunFrame(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(50, 50));
}

// Builds a finger event with x and y as fractions of the screen, as SDL reports them. The finger
// id is fixed, so a motion event made here continues the touch that an earlier down event began.
SDL_Event Finger(Uint32 type, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = 7;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Builds a mouse button event in window pixels, with y counted from the top. `which` names the
// mouse and can be set to SDL_TOUCH_MOUSEID to mimic a click that SDL derives from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL can report one physical press twice, as a finger and as a mouse. The made-up twin has to be
// dropped, or a single press would count as two touches. For the position, a finger at (0.25,
// 0.25) lands on x = 0.25 * 1080 = 270 and y = 0.75 * 1920 = 1440.
TEST_F(InputTest, SdlFingerAndMouseEventsBecomePixelsWithYUp) {
  struct Case {
    const char* name;
    SDL_Event event;
    bool touches;
    Vector2 position;
  };
  const Case cases[] = {
      {.name = "finger",
       .event = Finger(SDL_FINGERDOWN, 0.25f, 0.25f),
       .touches = true,
       .position = {270, 1440}},
      {.name = "finger at the bottom right",
       .event = Finger(SDL_FINGERDOWN, 1.f, 1.f),
       .touches = true,
       .position = {1080, 0}},
      {.name = "left mouse button",
       .event = MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200),
       .touches = true,
       .position = {100, 1720}},
      {.name = "right mouse button",
       .event = MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, 0, SDL_BUTTON_RIGHT),
       .touches = false,
       .position = {}},
      {.name = "mouse made up from a touch",
       .event = MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID),
       .touches = false,
       .position = {}},
      {.name = "touch made up from the mouse",
       .event = Finger(SDL_FINGERDOWN, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
       .touches = false,
       .position = {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases leave a finger or button down, so the counts below hold only if each case
    // starts from a fresh install.
    Input::Install();
    Input::HandleSdlEvent(c.event);
    FrameLoop::RunFrame(kFrame);
    ASSERT_EQ(Input::touchCount(), c.touches ? 1 : 0);
    if (c.touches) {
      EXPECT_EQ(Input::GetTouch(0).position, c.position);
      EXPECT_TRUE(Input::GetMouseButtonDown(0));
    }
  }
}

TEST_F(InputTest, FingerMotionMovesTheTouchAndTheAxesForOneFrame) {
  Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
  FrameLoop::RunFrame(kFrame);
  // 0.1 of the width is 108 pixels; 0.1 of the height downwards is 192 pixels up.
  Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 0.6f, 0.4f));
  FrameLoop::RunFrame(kFrame);
  const Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::kMoved);
  EXPECT_NEAR(t.deltaPosition.x, 108.f, 1e-3f);
  EXPECT_NEAR(t.deltaPosition.y, 192.f, 1e-3f);
  // The axis is the pixel movement times 0.1, so 108 pixels read as 10.8.
  EXPECT_NEAR(Input::GetAxisRaw("Mouse X"), 10.8f, 1e-3f);
  EXPECT_NEAR(Input::GetAxisRaw("Mouse Y"), 19.2f, 1e-3f);
  // No event arrives before this frame, so the touch rests and the axis falls back to zero instead
  // of keeping its last value.
  FrameLoop::RunFrame(kFrame);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kStationary);
  EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.f);
}

// The first motion only sets the starting point; its jump to (100, 100) does not count as
// movement. The second moves 30 right and 10 up, which gives axes of 3 and 1. The final y is 1920
// - 90 = 1830.
TEST_F(InputTest, MouseMotionWithoutAButtonMovesTheAxesButMakesNoTouch) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 100;
  Input::HandleSdlEvent(move);
  move.motion.x = 130;
  move.motion.y = 90;
  Input::HandleSdlEvent(move);
  FrameLoop::RunFrame(kFrame);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_NEAR(Input::GetAxisRaw("Mouse X"), 3.f, 1e-4f);
  EXPECT_NEAR(Input::GetAxisRaw("Mouse Y"), 1.f, 1e-4f);  // up the screen
  EXPECT_EQ(Input::mousePosition(), Vector2(130, 1830));
}

TEST_F(InputTest, LosingFocusCancelsEveryTouchAndReleasesThePointer) {
  Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  FrameLoop::RunFrame(kFrame);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Input::HandleSdlEvent(focus);
  FrameLoop::RunFrame(kFrame);
  // A cancelled touch stays listed for one frame, so that game code can see kCancelled and drop
  // what it was doing.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kCancelled);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The lift that follows later belongs to no touch any more.
  Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
  FrameLoop::RunFrame(kFrame);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

}  // namespace
}  // namespace salvo
