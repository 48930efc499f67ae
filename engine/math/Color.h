#pragma once
// Linear RGBA colours with float channels (0..1 for ordinary colours; above 1 for HDR
// emission), and 8-bit colours for writing pixels.
#include <cstdint>
#include <string>
#include <string_view>

namespace salvo {

// 8 bits per channel, 0..255, as stored in images.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;

  constexpr Color32() = default;
  constexpr Color32(uint8_t cr, uint8_t cg, uint8_t cb, uint8_t ca = 255)
      : r(cr), g(cg), b(cb), a(ca) {}
};
constexpr bool operator==(Color32 p, Color32 q) {
  return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}

struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float cr, float cg, float cb) : r(cr), g(cg), b(cb) {}
  constexpr Color(float cr, float cg, float cb, float ca) : r(cr), g(cg), b(cb), a(ca) {}

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f}; }
  // Transparent black.
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // All four channels; t clamped to 0..1.
  static Color Lerp(Color a, Color b, float t);
  static Color LerpUnclamped(Color a, Color b, float t);

  // Parses "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case. On bad text
  // returns opaque black and sets *ok to false; without ok, the error is logged instead.
  static Color FromHex(std::string_view text, bool* ok = nullptr);
  // "#RRGGBBAA" in upper case, channels clamped to 0..1 and rounded to 8 bits.
  std::string ToHex() const;

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  // Channels clamped to 0..1 and rounded to the nearest of 0..255.
  Color32 ToColor32() const;
  static constexpr Color FromColor32(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
  }
};

constexpr Color operator*(Color c, float s) {
  return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, Color c) {
  return c * s;
}
// Channel by channel (tinting).
constexpr Color operator*(Color p, Color q) {
  return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
}
constexpr Color operator+(Color p, Color q) {
  return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
}
constexpr Color operator-(Color p, Color q) {
  return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
}
// Exact equality of all four channels.
constexpr bool operator==(Color p, Color q) {
  return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}

}  // namespace salvo
