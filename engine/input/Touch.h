#pragma once
// One finger on the screen as the game reads it for a frame (see Input).
#include "engine/math/Vector.h"

namespace salvo {

// Began: down this frame. Moved / Stationary: still down, moved or not since last frame.
// Ended: lifted this frame. Cancelled: taken away by the system (focus lost, background).
enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCancelled };

struct Touch {
  // Small number naming the finger while it is down: the lowest free one when it went
  // down (the mouse counts as a finger too), reused after it lifts.
  int fingerId = 0;
  // Screen pixels, origin at the bottom left, y up.
  Vector2 position{0.f};
  // Movement in pixels since the previous frame (zero in the frame it began).
  Vector2 deltaPosition{0.f};
  TouchPhase phase = TouchPhase::kBegan;
};

}  // namespace salvo
