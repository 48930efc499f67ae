/*
 * Builds a time-sorted list of touch steps. Every builder call ends in Add and returns the script,
 * so calls can be chained in any time order.
 */
#include "engine/input/TouchScript.h"

#include <algorithm>

namespace salvo {

TouchScript& TouchScript::Add(Step step) {
  // Keep the list sorted by time; a new step goes after every step at the same time.
  const auto at = std::upper_bound(steps_.begin(), steps_.end(), step.time,
                                   [](double t, const Step& s) { return t < s.time; });
  steps_.insert(at, step);
  return *this;
}

TouchScript& TouchScript::Down(double time, Vector2 position, int finger) {
  return Add({time, finger, Action::kDown, position});
}
TouchScript& TouchScript::Move(double time, Vector2 position, int finger) {
  return Add({time, finger, Action::kMove, position});
}
TouchScript& TouchScript::Up(double time, Vector2 position, int finger) {
  return Add({time, finger, Action::kUp, position});
}

TouchScript& TouchScript::Tap(double time, Vector2 position, double holdSeconds, int finger) {
  Down(time, position, finger);
  // A negative hold is raised to 0, so the up never sorts before its down.
  return Up(time + std::max(holdSeconds, 0.0), position, finger);
}

TouchScript& TouchScript::Drag(double time, Vector2 from, Vector2 to, double seconds, int moves,
                               int finger) {
  Down(time, from, finger);
  const int n = std::max(moves, 1);
  for (int i = 1; i <= n; ++i) {
    // Runs from 1/n to exactly 1: four moves over 1 second fall at 0.25, 0.5, 0.75 and 1. The last
    // move shares its time with the up, which Add places after it.
    const float f = static_cast<float>(i) / static_cast<float>(n);
    Move(time + seconds * f, from + (to - from) * f, finger);
  }
  return Up(time + seconds, to, finger);
}

}  // namespace salvo
