/*
 * Evaluates a polyline by scanning its keys for the first one at or after t and blending from the
 * key before it. The constructor's sort is what lets that scan stop at the first match.
 */
#include "engine/fx/FloatCurve.h"

#include <algorithm>

namespace salvo {

FloatCurve::FloatCurve(std::vector<FloatCurveKey> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const FloatCurveKey& a, const FloatCurveKey& b) { return a.time < b.time; });
}

float FloatCurve::Evaluate(float t) const {
  if (keys_.empty())
    return 1.f;
  if (t <= keys_.front().time)
    return keys_.front().value;
  for (std::size_t i = 1; i < keys_.size(); ++i) {
    const FloatCurveKey& next = keys_[i];
    if (t > next.time)
      continue;
    const FloatCurveKey& prev = keys_[i - 1];
    const float span = next.time - prev.time;
    // Linear(1, 2.2) at 0.5 gives u = 0.5 and so 1.6.
    const float u = span > 0.f ? (t - prev.time) / span : 1.f;
    return prev.value + (next.value - prev.value) * u;
  }
  return keys_.back().value;
}

float FloatCurve::Maximum() const {
  if (keys_.empty())
    return 1.f;
  // Straight segments never rise above their higher end, so checking the keys is enough.
  return std::max_element(
             keys_.begin(), keys_.end(),
             [](const FloatCurveKey& a, const FloatCurveKey& b) { return a.value < b.value; })
      ->value;
}

}  // namespace salvo
