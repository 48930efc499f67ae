#pragma once

namespace salvo {

// The interface canvas and touch input: a money counter with its icon, a health bar that
// drains and refills, a radial readiness dial, a row of the built-in icons, a rounded
// "HOLD TO START" button that counts its presses, holds and clicks, and a world-space
// "+10" above a gate. Headless, a touch script taps and holds the button and drags across
// the screen; a report line each game second shows the bars, the button's counts and the
// touches.
class UiDemo {
 public:
  static void Build();
};

}  // namespace salvo
