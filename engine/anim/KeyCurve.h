#pragma once
// A keyframed float curve for animation clips: cubic Hermite between keys, each key with
// its own incoming and outgoing slope (value units per second). Before the first key and
// after the last the curve holds the end value. Plain data, so clips can be authored in
// code or read from content files.
#include <utility>
#include <vector>

namespace salvo {

struct CurveKey {
  float time = 0.f;  // seconds from the start of the clip
  float value = 0.f;
  float inTangent = 0.f;   // slope arriving at the key
  float outTangent = 0.f;  // slope leaving the key
};

struct KeyCurve {
  std::vector<CurveKey> keys{};  // in time order

  // A curve through (time, value) points with straight segments between them: each
  // key's tangents are the slopes of its neighbouring segments.
  static KeyCurve Linear(const std::vector<std::pair<float, float>>& points);

  bool empty() const { return keys.empty(); }
  // Hermite value at `time`; 0 for an empty curve.
  float Evaluate(float time) const;
  // Value of the last key at or before `time` (the first key before it): for on/off
  // properties such as the active flag, which switch at keys instead of blending.
  float EvaluateStep(float time) const;
};

}  // namespace salvo
