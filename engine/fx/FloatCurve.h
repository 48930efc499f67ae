#pragma once
// A number that varies over 0..1, as a polyline through keys: particle size over
// lifetime, trail width along its length. Outside the keys the end values hold.
#include <vector>

namespace salvo {

struct FloatCurveKey {
  float time = 0.f;  // usually 0..1
  float value = 1.f;
};

class FloatCurve {
 public:
  // 1 everywhere.
  FloatCurve() = default;
  explicit FloatCurve(float constant) : keys_{{0.f, constant}} {}
  // Keys are sorted by time; an empty list reads as 1.
  explicit FloatCurve(std::vector<FloatCurveKey> keys);
  // From `from` at 0 to `to` at 1.
  static FloatCurve Linear(float from, float to) { return FloatCurve({{0.f, from}, {1.f, to}}); }

  const std::vector<FloatCurveKey>& keys() const { return keys_; }
  float Evaluate(float t) const;
  // The largest value the curve takes (the largest key), e.g. to size a bounding box.
  float Maximum() const;

 private:
  std::vector<FloatCurveKey> keys_{{0.f, 1.f}};
};

}  // namespace salvo
