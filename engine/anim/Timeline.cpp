/*
 * Finds a timeline's length: a positive `duration` wins, otherwise the latest end counts, so a 3
 * second clip starting at 2 gives at least 5.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>

namespace salvo {

float Timeline::Length() const {
  if (duration > 0.f)
    return duration;
  float end = 0.f;
  for (const TimelineAnimationTrack& track : animationTracks)
    end = std::max(end, track.start + track.clip.length);
  for (const TimelineActivationTrack& track : activationTracks) {
    for (const TimelineRange& range : track.active)
      end = std::max(end, range.end);
  }
  for (const TimelineSignal& signal : signals)
    end = std::max(end, signal.time);
  return end;
}

}  // namespace salvo
