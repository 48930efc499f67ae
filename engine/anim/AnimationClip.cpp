/*
 * Turns playback seconds into a position within the clip and finds the events that a step of
 * playback crosses, working from the arguments and the clip's own data alone.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/math/Mathf.h"

namespace salvo {

float AnimationClip::LocalTime(float seconds) const {
  if (length <= 0.f)
    return 0.f;
  if (loop)
    return Mathf::Repeat(seconds, length);
  return Mathf::Clamp(seconds, 0.f, length);
}

// The pointers appended lead into `events`, so the clip must outlive their use.
void AnimationClip::EventsPassed(float from, float to, bool includeFrom,
                                 std::vector<const AnimationEvent*>& out) const {
  if (events.empty() || to < from || length <= 0.f)
    return;
  const auto passed = [&](float t) { return (includeFrom ? t >= from : t > from) && t <= to; };
  if (!loop) {
    for (const AnimationEvent& e : events) {
      if (passed(e.time))
        out.push_back(&e);
    }
    return;
  }
  // Each pass of a looping clip repeats its events; passes are walked in order.
  const int first = static_cast<int>(from / length);
  const int last = static_cast<int>(to / length);
  // With length 2 and an event at 0.5, a step from 1.8 to 4.6 walks passes 0 to 2 and appends the
  // event twice, for 2.5 and 4.5.
  for (int pass = first; pass <= last; ++pass) {
    for (const AnimationEvent& e : events) {
      if (passed(static_cast<float>(pass) * length + e.time))
        out.push_back(&e);
    }
  }
}

}  // namespace salvo
