#include "engine/fx/Gradient.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace salvo {
namespace {
// Value of sorted keys at t: linear between neighbours, or the next key's value in fixed
// mode; the ends hold outside the keys.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get) {
  if (keys.empty())
    return fallback;
  if (t <= keys.front().time)
    return get(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& next = keys[i];
    if (t > next.time)
      continue;
    // With fixed keys at 0.3 and 1, t = 0.3 still gives the first colour and t = 0.31 the second.
    if (mode == GradientMode::kFixed)
      return get(next);
    const Key& prev = keys[i - 1];
    const float span = next.time - prev.time;
    // Alpha keys 1 at 0.12 and 0 at 1 give u = 0.5 at t = 0.56, so alpha 0.5.
    const float u = span > 0.f ? (t - prev.time) / span : 1.f;
    return get(prev) + (get(next) - get(prev)) * u;
  }
  return get(keys.back());
}
}  // namespace

// Out of line: built inline at -O3, GCC 12 warns falsely (-Wmaybe-uninitialized) on the
// key lists' initialisers.
Gradient::Gradient() : Gradient(Color::white()) {}

Gradient::Gradient(Color constant)
    : colorKeys_{{constant, 0.f}, {constant, 1.f}},
      alphaKeys_{{constant.a, 0.f}, {constant.a, 1.f}} {}

Gradient Gradient::Linear(Color from, Color to) {
  Gradient g;
  g.SetKeys({{from, 0.f}, {to, 1.f}}, {{from.a, 0.f}, {to.a, 1.f}});
  return g;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
  const auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  // Stable, so keys that share a time keep the caller's order.
  std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
  t = Mathf::Clamp01(t);
  // Key colours are made opaque here because the alpha track supplies the real alpha below.
  Color rgb = Sample(colorKeys_, t, mode, Color::white(),
                     [](const GradientColorKey& k) { return k.color.WithAlpha(1.f); });
  rgb.a = Sample(alphaKeys_, t, mode, 1.f, [](const GradientAlphaKey& k) { return k.alpha; });
  return rgb;
}

}  // namespace salvo
