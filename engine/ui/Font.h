#pragma once
// The interface's two fonts (DejaVu Sans regular and bold), read with stb_truetype and baked
// into a glyph atlas (ASCII and Latin-1), each on a thread of its own started by Prepare (at
// start-up) or the first use; Get waits for the font it returns. Text is laid out in local units: a
// size is the height from the lowest descender to the highest ascender of a line (a size of
// 60 on the 1080 × 1920 reference canvas is a comfortable label).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTexture.h"

namespace salvo {

enum class FontStyle { kRegular, kBold };

// Where text sits in its box: vertically upper / middle / lower, horizontally left /
// center / right.
enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight
};

// One glyph of laid-out text: where it goes (local units, y up) and its part of the atlas.
struct GlyphQuad {
  Vector2 min{0.f}, max{0.f};
  Vector2 uvMin{0.f}, uvMax{0.f};
};

class Font {
 public:
  static Font& Get(FontStyle style);
  // Starts baking both fonts, unless started; never waits.
  static void Prepare();
  ~Font();

  // False when the font file could not be read (logged once); texts then draw nothing.
  bool loaded() const;
  UiTexture& texture();

  // Glyphs of UTF-8 text at `size`, placed in `box` by `anchor`; lines break at '\n' only.
  // Characters the font lacks show as '?'.
  std::vector<GlyphQuad> Layout(std::string_view text, float size, TextAnchor anchor,
                                const Rect& box) const;
  // Width of the widest line and height of all lines, in the units of `size`.
  Vector2 Measure(std::string_view text, float size) const;

 private:
  struct Impl;
  explicit Font(const char* path);
  static Font& Instance(FontStyle style);  // made (baking started), maybe not baked yet
  void Wait() const;                       // until baked; logs a failure once
  std::unique_ptr<Impl> impl_;
};

}  // namespace salvo
