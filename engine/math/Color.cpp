/*
 * Blends colours and converts them between float channels, 8-bit channels and hex text. Both text
 * directions pass through the 8-bit form, so ToHex loses HDR values above 1 and any finer steps.
 */
#include "engine/math/Color.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace salvo {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

uint8_t ToByte(float channel) {
  // Clamping comes first because a value beyond 255 would wrap in the cast; 0.5 gives 127.5, which
  // lround takes to 128.
  return static_cast<uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Color Color::Lerp(Color a, Color b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(Color a, Color b, float t) {
  return a + (b - a) * t;
}

Color Color::FromHex(std::string_view text, bool* ok) {
  const size_t digits = text.empty() ? 0 : text.size() - 1;
  bool valid = !text.empty() && text[0] == '#' && (digits == 6 || digits == 8);
  // Alpha starts at 255, so six digits leave the colour opaque.
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; valid && i < digits / 2; ++i) {
    const int high = HexDigit(text[1 + 2 * i]);
    const int low = HexDigit(text[2 + 2 * i]);
    // A bad digit (-1) stops the loop, and the byte stored from it is never read, since an invalid
    // text returns black below.
    valid = high >= 0 && low >= 0;
    bytes[i] = static_cast<uint8_t>(high * 16 + low);
  }
  if (ok != nullptr) {
    *ok = valid;
  } else if (!valid) {
    LogError("Color: not a colour \"" + std::string(text) + "\" (expected #RRGGBB or #RRGGBBAA)");
  }
  if (!valid)
    return black();
  return FromColor32({bytes[0], bytes[1], bytes[2], bytes[3]});
}

std::string Color::ToHex() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const Color32 c = ToColor32();
  std::string hex = "#";
  for (uint8_t byte : {c.r, c.g, c.b, c.a}) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

Color32 Color::ToColor32() const {
  return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

}  // namespace salvo
