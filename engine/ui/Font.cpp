#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace salvo {
namespace {

// Glyphs are baked as distance fields, so one atlas serves every size on every screen:
// the edge is found again at the pixel size the text is drawn at (no blur when enlarged).
constexpr float kBakePixels = 48.f;  // glyph height in the atlas
constexpr int kDistancePixels = 6;   // distance range either side of a glyph's edge
constexpr int kQuadMargin = 2;       // atlas pixels a glyph's quad reaches past its outline
constexpr int kFirstAscii = 32, kAsciiCount = 95;     // ' ' .. '~'
constexpr int kFirstLatin1 = 160, kLatin1Count = 96;  // no-break space .. 'ÿ'

// Next code point of UTF-8 text; malformed bytes read as '?'.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i++);
  if (b < 0x80)
    return b;
  // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that cannot
  // start a character.
  const int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0)
    return U'?';
  // The mask keeps only the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
  // bytes. For C3 A9 this leaves 3, and the loop makes (3 << 6) | 0x29 = 233, 'é'.
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call reads it as the start of a new
    // character.
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80)
      return U'?';
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

// The views point into `text`, which must outlive them. There is at least one line, even for empty
// text, so callers can subtract 1 from the count; a trailing '\n' adds an empty last line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos)
      return lines;
    start = end + 1;
  }
}

}  // namespace

struct Font::Impl {
  // Baked on a thread of its own; read only after Wait.
  std::thread baker;
  std::once_flag baked;
  std::string error;  // logged by the first Wait
  bool loaded = false;
  // stb_truetype keeps a pointer into these bytes instead of copying them, so they must stay
  // unchanged while `info` is used, which Walk does for kerning.
  std::vector<unsigned char> file;
  stbtt_fontinfo info{};
  // ASCII glyphs come first, then Latin-1: 'é' (233) is at 95 + (233 - 160) = 168. Glyph and Bake
  // must agree on this order.
  std::array<stbtt_packedchar, kAsciiCount + kLatin1Count> glyphs{};
  float fontScale = 1.f;                             // font units to atlas pixels
  float ascent = 0.f, descent = 0.f, lineGap = 0.f;  // atlas pixels
  UiTexture atlas{1, 1};

  const stbtt_packedchar* Glyph(char32_t cp) const {
    if (cp >= kFirstAscii && cp < kFirstAscii + kAsciiCount)
      return &glyphs[cp - kFirstAscii];
    if (cp >= kFirstLatin1 && cp < kFirstLatin1 + kLatin1Count)
      return &glyphs[kAsciiCount + (cp - kFirstLatin1)];
    return nullptr;
  }
  // '?' lies in the ASCII range, so Glyph never returns null for the result and Walk can
  // dereference it.
  char32_t Drawable(char32_t cp) const { return Glyph(cp) != nullptr ? cp : U'?'; }

  // Steps the pen along one line (kerning included), calling `glyph` with each glyph and
  // the pen position before it; returns the line's width.
  float Walk(std::string_view line, float scale,
             const std::function<void(const stbtt_packedchar&, float)>& glyph) const {
    float pen = 0.f;
    char32_t previous = 0;
    for (std::size_t i = 0; i < line.size();) {
      const char32_t cp = Drawable(NextCodePoint(line, i));
      // Kerning needs a pair, so the first glyph of a line gets none. The advance is in font
      // units: fontScale takes it to atlas pixels and `scale` to the text's size.
      if (previous != 0)
        pen +=
            stbtt_GetCodepointKernAdvance(&info, static_cast<int>(previous), static_cast<int>(cp)) *
            fontScale * scale;
      const stbtt_packedchar& g = *Glyph(cp);
      // Callers that only want the width pass a null function.
      if (glyph)
        glyph(g, pen);
      pen += g.xadvance * scale;
      previous = cp;
    }
    return pen;
  }

  void Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* data = file.data();
    if (file.empty() || !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
      error = "cannot read the font " + path + "; texts will not show";
      return;
    }
    int fontAscent = 0, fontDescent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &fontAscent, &fontDescent, &gap);
    fontScale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
    ascent = fontAscent * fontScale;
    descent = fontDescent * fontScale;
    lineGap = gap * fontScale;
    loaded = Bake(1024, 512) || Bake(1024, 1024);
    if (!loaded)
      error = "the glyphs of " + path + " do not fit their atlas";
  }

  // Code point of glyph slot i (ASCII, then Latin-1).
  static int CodePoint(int i) {
    return i < kAsciiCount ? kFirstAscii + i : kFirstLatin1 + (i - kAsciiCount);
  }

  // Each glyph as a signed distance field (edge at alpha 128, kDistancePixels either side),
  // packed in rows from the top. Its quad covers the outline and kQuadMargin pixels round
  // it, not the whole distance range, so text keeps the boxes it had as coverage glyphs.
  bool Bake(int width, int height) {
    UiTexture fields(width, height, true);
    constexpr int inset = kDistancePixels - kQuadMargin;
    int x = 1, y = 1, rowHeight = 0;
    for (int i = 0; i < kAsciiCount + kLatin1Count; ++i) {
      stbtt_packedchar& g = glyphs[static_cast<std::size_t>(i)];
      g = stbtt_packedchar{};
      const int cp = CodePoint(i);
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&info, cp, &advance, &bearing);
      g.xadvance = static_cast<float>(advance) * fontScale;
      int w = 0, h = 0, xoff = 0, yoff = 0;
      unsigned char* field =
          stbtt_GetCodepointSDF(&info, fontScale, cp, kDistancePixels, 128,
                                128.f / static_cast<float>(kDistancePixels), &w, &h, &xoff, &yoff);
      if (field == nullptr)
        continue;  // blank (space)
      if (x + w + 1 > width) {
        x = 1;
        y += rowHeight + 1;
        rowHeight = 0;
      }
      if (y + h + 1 > height || w > width - 2) {
        stbtt_FreeSDF(field, nullptr);
        return false;
      }
      for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column)
          fields.Set(x + column, height - 1 - (y + row),
                     Color32(255, 255, 255, field[row * w + column]));
      stbtt_FreeSDF(field, nullptr);
      g.x0 = static_cast<unsigned short>(x + inset);
      g.y0 = static_cast<unsigned short>(y + inset);
      g.x1 = static_cast<unsigned short>(x + w - inset);
      g.y1 = static_cast<unsigned short>(y + h - inset);
      g.xoff = static_cast<float>(xoff + inset);
      g.yoff = static_cast<float>(yoff + inset);
      g.xoff2 = static_cast<float>(xoff + w - inset);
      g.yoff2 = static_cast<float>(yoff + h - inset);
      x += w + 1;
      rowHeight = std::max(rowHeight, h);
    }
    atlas = std::move(fields);
    return true;
  }
};

Font::Font(const char* path) : impl_(std::make_unique<Impl>()) {
  impl_->baker = std::thread([f = impl_.get(), file = std::string(path)] { f->Load(file); });
}

Font::~Font() {
  // At exit nothing is logged any more.
  std::call_once(impl_->baked, [f = impl_.get()] { f->baker.join(); });
}

void Font::Wait() const {
  std::call_once(impl_->baked, [f = impl_.get()] {
    f->baker.join();
    if (!f->error.empty())
      LogError(f->error);
  });
}

Font& Font::Instance(FontStyle style) {
  static Font regular("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  static Font bold("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  return style == FontStyle::kBold ? bold : regular;
}

Font& Font::Get(FontStyle style) {
  Font& font = Instance(style);
  font.Wait();
  return font;
}

void Font::Prepare() {
  Instance(FontStyle::kRegular);
  Instance(FontStyle::kBold);
}

bool Font::loaded() const {
  return impl_->loaded;
}

UiTexture& Font::texture() {
  return impl_->atlas;
}

Vector2 Font::Measure(std::string_view text, float size) const {
  if (!impl_->loaded)
    return Vector2(0.f);
  const float scale = size / kBakePixels;
  const std::vector<std::string_view> lines = Lines(text);
  float width = 0.f;
  for (std::string_view line : lines)
    width = std::max(width, impl_->Walk(line, scale, nullptr));
  const float lineHeight = (impl_->ascent - impl_->descent + impl_->lineGap) * scale;
  // Line gaps count only between lines, so a single line is exactly `size` high.
  return Vector2(width, static_cast<float>(lines.size() - 1) * lineHeight + size);
}

std::vector<GlyphQuad> Font::Layout(std::string_view text, float size, TextAnchor anchor,
                                    const Rect& box) const {
  std::vector<GlyphQuad> quads;
  if (!impl_->loaded || size <= 0.f)
    return quads;
  const Impl& f = *impl_;
  const float scale = size / kBakePixels;
  const float lineHeight = (f.ascent - f.descent + f.lineGap) * scale;
  const std::vector<std::string_view> lines = Lines(text);
  const float blockHeight = static_cast<float>(lines.size() - 1) * lineHeight + size;

  // The anchors are declared row by row, three to a row: kMiddleRight is 5, giving column 2 and
  // row 1. Reordering the enum would break this.
  const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  const float top = row == 0   ? box.max.y
                    : row == 1 ? box.center().y + blockHeight * 0.5f
                               : box.min.y + blockHeight;
  const Vector2 atlasSize(static_cast<float>(f.atlas.width()),
                          static_cast<float>(f.atlas.height()));

  for (std::size_t l = 0; l < lines.size(); ++l) {
    const std::string_view line = lines[l];
    // The width is needed before any glyph can be placed, so each line is walked twice.
    const float width = f.Walk(line, scale, nullptr);
    const float left = column == 0   ? box.min.x
                       : column == 1 ? box.center().x - width * 0.5f
                                     : box.max.x - width;
    const float baseline = top - f.ascent * scale - static_cast<float>(l) * lineHeight;
    f.Walk(line, scale, [&](const stbtt_packedchar& g, float pen) {
      if (g.x1 <= g.x0 || g.y1 <= g.y0)
        return;  // blank (space)
      GlyphQuad q;
      // Glyph offsets count down from the baseline but y goes up here, so the bottom offset yoff2
      // gives the minimum. With yoff -40, yoff2 0 and scale 0.5, the quad reaches from the
      // baseline to 20 above it.
      q.min = Vector2(left + pen + g.xoff * scale, baseline - g.yoff2 * scale);
      q.max = Vector2(left + pen + g.xoff2 * scale, baseline - g.yoff * scale);
      // Atlas rows count down from the top; v counts up from the bottom.
      q.uvMin = Vector2(g.x0, atlasSize.y - g.y1) / atlasSize;
      q.uvMax = Vector2(g.x1, atlasSize.y - g.y0) / atlasSize;
      quads.push_back(q);
    });
  }
  return quads;
}

}  // namespace salvo
