#pragma once
// A timeline: the data of a cinematic. Animation tracks play clips on bound objects,
// activation tracks show bound objects during time ranges, and signals raise named
// callbacks at given times. Plain data, so cinematics can be authored in code or read
// from content files. A TimelinePlayer plays it.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace salvo {

// Tracks name their object by a binding key: the object bound to that key on the player
// (TimelinePlayer::SetBinding), else the path of that name below the player's object
// ("" is the player's object itself).
struct TimelineAnimationTrack {
  std::string binding{};
  float start = 0.f;     // timeline seconds at which the clip starts
  AnimationClip clip{};  // paths in the clip are below the bound object
};

struct TimelineRange {
  float start = 0.f;
  float end = 0.f;
};

// While the timeline plays, the bound object is active inside the ranges (from start,
// up to but not including end) and inactive outside them, so a range that lasts to the
// end of the timeline switches its object off on the last frame.
struct TimelineActivationTrack {
  std::string binding{};
  std::vector<TimelineRange> active{};
};

struct TimelineSignal {
  float time = 0.f;
  std::string name{};  // the callback list raised, e.g. "StartGameAnimationEvent"
};

struct Timeline {
  // Seconds; 0 or less: up to the end of the last clip, range or signal.
  float duration = 0.f;
  std::vector<TimelineAnimationTrack> animationTracks{};
  std::vector<TimelineActivationTrack> activationTracks{};
  std::vector<TimelineSignal> signals{};  // any order; raised in time order

  float Length() const;
};

}  // namespace salvo
