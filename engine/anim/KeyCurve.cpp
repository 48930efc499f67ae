/*
 * Looks up values on a time-sorted list of keys. Both evaluators share one binary search for the
 * first key after the given time, then work from that key and the one before it. The search needs
 * the keys in time order, and nothing here sorts them.
 */
#include "engine/anim/KeyCurve.h"

#include <algorithm>

namespace salvo {
namespace {
// First key after `time`.
std::vector<CurveKey>::const_iterator KeyAfter(const std::vector<CurveKey>& keys, float time) {
  // The comparison is strict, so a key exactly at `time` counts as reached, and of several keys at
  // one time the last wins.
  return std::upper_bound(keys.begin(), keys.end(), time,
                          [](float t, const CurveKey& key) { return t < key.time; });
}
}  // namespace

KeyCurve KeyCurve::Linear(const std::vector<std::pair<float, float>>& points) {
  KeyCurve curve;
  curve.keys.reserve(points.size());
  for (const auto& [time, value] : points)
    curve.keys.push_back({time, value, 0.f, 0.f});
  // Writing `i + 1 < size` keeps an empty list from wrapping below zero. The outermost tangents
  // stay 0, which Evaluate does not read.
  for (std::size_t i = 0; i + 1 < curve.keys.size(); ++i) {
    CurveKey& a = curve.keys[i];
    CurveKey& b = curve.keys[i + 1];
    const float span = b.time - a.time;
    const float slope = span > 0.f ? (b.value - a.value) / span : 0.f;
    a.outTangent = slope;
    b.inTangent = slope;
  }
  return curve;
}

float KeyCurve::Evaluate(float time) const {
  if (keys.empty())
    return 0.f;
  const auto next = KeyAfter(keys, time);
  if (next == keys.begin())
    return keys.front().value;
  if (next == keys.end())
    return keys.back().value;
  const CurveKey& a = *(next - 1);
  const CurveKey& b = *next;
  const float span = b.time - a.time;
  if (span <= 0.f)
    return b.value;
  // Tangents are per second, so they are scaled by `span` to suit the 0..1 parameter. Linear keys
  // (0, 0) and (2, 4) have slope 2; at time 0.5, s is 0.25 and the terms 0.5625 + 0.625 - 0.1875
  // give 1.
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

float KeyCurve::EvaluateStep(float time) const {
  if (keys.empty())
    return 0.f;
  const auto next = KeyAfter(keys, time);
  return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

}  // namespace salvo
