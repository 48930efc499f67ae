#pragma once
// Timed touches for headless runs, bots and tests: each step puts a finger down, moves it
// or lifts it at a time and a pixel position. Input plays a script in the input stage of
// the first frame whose time has reached each step.
//
// Times are unscaled seconds since the run began (Time::unscaledTime), so a script can
// still press a button while the game is paused with a time scale of 0. Headless frames
// are 1/60 s, so a step at t = 0.5 s arrives in frame 30.
#include <vector>

#include "engine/math/Vector.h"

namespace salvo {

class TouchScript {
 public:
  enum class Action { kDown, kMove, kUp };
  struct Step {
    double time = 0.0;
    int finger = 0;  // the script's own name for the finger
    Action action = Action::kDown;
    Vector2 position{0.f};  // screen pixels, y up
  };

  TouchScript& Down(double time, Vector2 position, int finger = 0);
  TouchScript& Move(double time, Vector2 position, int finger = 0);
  TouchScript& Up(double time, Vector2 position, int finger = 0);
  // Down and up at the same place; the up follows `holdSeconds` later (one frame at least).
  TouchScript& Tap(double time, Vector2 position, double holdSeconds = 0.05, int finger = 0);
  // Down at `from`, `moves` even steps over `seconds` ending at `to`, then up there.
  TouchScript& Drag(double time, Vector2 from, Vector2 to, double seconds, int moves = 10,
                    int finger = 0);

  // Steps in the order of their times (steps at the same time keep their order).
  const std::vector<Step>& steps() const { return steps_; }

 private:
  TouchScript& Add(Step step);
  std::vector<Step> steps_;
};

}  // namespace salvo
