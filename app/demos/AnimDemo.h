#pragma once

namespace salvo {

// Animators, a timeline and a constraint: a soldier whose looping shoot animation calls
// back on every shot and whose arm recoils, a hit trigger that cross-fades in and out, a
// launch cinematic that lifts a rocket, lights its flame and raises signals (replayed
// every five seconds), a health bar that keeps facing an orbiting camera, and an
// interface pop that keeps playing while the game is paused. Prints a report line each
// second.
class AnimDemo {
 public:
  static void Build();
};

}  // namespace salvo
