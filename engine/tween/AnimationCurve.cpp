/*
 * Builds and samples keyframe curves. Both the constructor and AddKey leave the keys sorted by
 * time, and Evaluate depends on that order for its end checks and its binary search. Sampling
 * changes nothing, so one curve can be read repeatedly at times in any order.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>

namespace salvo {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys sharing a time keep their given order. Between other keys such a pair makes a
  // jump: at exactly that time Evaluate uses the later one.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
  const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.f;
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0.f, 0.f}, {timeEnd, valueEnd, 0.f, 0.f}});
}

void AnimationCurve::AddKey(Keyframe key) {
  const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                   [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty())
    return 0.f;
  if (time <= keys_.front().time)
    return keys_.front().value;
  if (time >= keys_.back().time)
    return keys_.back().value;
  // First key after `time`; the segment runs from the key before it.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  // The end checks leave a time strictly between the first and last key, so both neighbours exist.
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float dt = b.time - a.time;
  if (dt <= 0.f)
    return b.value;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // Hermite weights: s = 0.5 gives 0.5, 0.125, 0.5 and -0.125. Slopes are per unit of time, hence
  // the factor dt below.
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace salvo
