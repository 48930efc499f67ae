#pragma once
// A designer curve: keyframes joined by cubic Hermite segments, as used to map a game
// value to another (missiles handed over to a shooting period) or as a tween's ease.
// Each key has a time, a value and the slopes (value per unit of time) at which the curve
// arrives at it (inTangent) and leaves it (outTangent). Outside the keys the curve holds
// the first or last value.
#include <vector>

namespace salvo {

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;
  float outTangent = 0.f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // The same end points with flat tangents: slow at both ends (a smooth step).
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // The value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;
  // Adds a key (kept sorted; a key at the same time as another goes after it).
  void AddKey(Keyframe key);

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace salvo
