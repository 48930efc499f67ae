#pragma once
// An animation clip: keyframed local transform properties and the active flag of an
// object and of its descendants (by path), plus named events at given times. Curves are
// the tween library's Hermite curves, holding their end values outside their keys. Clips are
// plain data shared by every animator and timeline that plays them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tween/AnimationCurve.h"

namespace salvo {

// The animatable properties of one object. Rotation is keyed as local Euler angles in
// degrees (applied z, x, then y), so a key can turn an object a full 360 degrees or more.
enum class ClipProperty : std::uint8_t {
  kPositionX,
  kPositionY,
  kPositionZ,
  kEulerX,
  kEulerY,
  kEulerZ,
  kScaleX,
  kScaleY,
  kScaleZ,
  kActive,  // on when the value is 0.5 or more; switches at keys, never blends
};

struct ClipCurve {
  // The animated object: "" for the object that plays the clip, else a path of child
  // names below it ("Body/Arm").
  std::string path{};
  ClipProperty property = ClipProperty::kPositionX;
  AnimationCurve curve{};  // value against seconds into the clip
};

// A named operation to call when playback passes `time` (seconds into the clip). The
// player raises it once per pass, also when a frame steps over it and at every loop.
struct AnimationEvent {
  float time = 0.f;
  std::string name{};  // e.g. "OnAnimationShoot"
};

struct AnimationClip {
  std::string name{};
  float length = 1.f;  // seconds; one pass of the clip
  bool loop = false;
  std::vector<ClipCurve> curves{};
  std::vector<AnimationEvent> events{};  // in time order

  // Time within the clip after playing `seconds` from its start: wrapped for a looping
  // clip, held at the ends otherwise.
  float LocalTime(float seconds) const;
  // Appends to `out` each event passed when playback goes from `from` to `to` seconds
  // (unwrapped: a looping clip's later passes continue past `length`), in the order they
  // are passed. The interval is (from, to], or [from, to] when `includeFrom` (the first
  // step of a play, so an event at the very start fires).
  void EventsPassed(float from, float to, bool includeFrom,
                    std::vector<const AnimationEvent*>& out) const;
};

}  // namespace salvo
