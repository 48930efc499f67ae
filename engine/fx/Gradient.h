#pragma once
// A colour that varies over 0..1: particle colour over lifetime, trail colour along its
// length, random start colours. Colour keys give RGB, alpha keys give alpha, each sorted
// by time; between keys the value blends linearly, or (fixed mode) holds the colour of
// the next key, which turns the gradient into a palette of bands.
#include <vector>

#include "engine/math/Color.h"

namespace salvo {

enum class GradientMode { kBlend, kFixed };

struct GradientColorKey {
  Color color = Color::white();  // alpha ignored
  float time = 0.f;              // 0..1
};
struct GradientAlphaKey {
  float alpha = 1.f;
  float time = 0.f;  // 0..1
};

class Gradient {
 public:
  // Opaque white everywhere.
  Gradient();
  // One colour (alpha included) everywhere.
  explicit Gradient(Color constant);
  // From `from` at 0 to `to` at 1, alpha included.
  static Gradient Linear(Color from, Color to);

  // Keys are sorted by time when set; an empty list reads as white (or alpha 1).
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

  GradientMode mode = GradientMode::kBlend;

  // The colour at t (clamped to 0..1).
  Color Evaluate(float t) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace salvo
