#pragma once
// Hands touches to the interface's controls, once per frame in the input stage, after Input
// has sampled them. A finger going down lands on the topmost element under it that catches
// touches (a raycast-target graphic or a Button's own rectangle, on the canvases drawn last
// first); the nearest Button on that element or above it gets the press if it is usable.
// Elements on top thus shield what is drawn beneath them, as a panel covers the buttons
// behind it.
#include "engine/math/Vector.h"

namespace salvo {

class Button;

class UiInput {
 public:
  // Forgets presses and canvases and adds the dispatch hook for a new application run. Call after
  // Input::Install (the hook must run after sampling).
  static void Install();

  // The usable button a finger going down at this screen point would press, or null. The
  // game can ask it to leave touches over controls alone.
  static Button* ButtonAt(Vector2 screen);

  // Runs the dispatch step (the frame loop's input hook calls it).
  static void Dispatch();
};

}  // namespace salvo
