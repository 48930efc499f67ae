/*
 * Lays the string out in the element's local units and turns each glyph into a textured screen
 * quad. Outline copies go into the list first and the glyphs in the text's own colour last.
 */
#include "engine/ui/Text.h"

namespace salvo {

void Text::AddQuads(const UiFrame& frame, std::vector<ScreenQuadDraw>& out) const {
  Font& font = Font::Get(style);
  const std::vector<GlyphQuad> glyphs = font.Layout(text, fontSize, alignment, frame.localRect());
  if (glyphs.empty())
    return;
  const TextureId texture = font.texture().id();
  auto pass = [&](Vector2 offset, Color c) {
    for (const GlyphQuad& g : glyphs) {
      ScreenQuadDraw q;
      q.min = frame.ToScreen(g.min + offset);
      q.max = frame.ToScreen(g.max + offset);
      q.uvMin = g.uvMin;
      q.uvMax = g.uvMax;
      q.color = c;
      q.texture = texture;
      out.push_back(q);
    }
  };
  if (outline && outlineWidth > 0.f) {
    // The glyphs shifted eight ways in the outline colour, under the glyphs themselves.
    const float d = outlineWidth, e = outlineWidth * 0.7071f;
    // The diagonal shifts are scaled by 1/√2 so they are as long as the straight ones: at width 3,
    // (2.12, 2.12) also has length 3.
    const Vector2 offsets[] = {{d, 0}, {-d, 0}, {0, d},  {0, -d},
                               {e, e}, {-e, e}, {e, -e}, {-e, -e}};
    // Multiplying by the text's alpha makes the outline fade with it.
    for (const Vector2 offset : offsets)
      pass(offset, outlineColor.WithAlpha(outlineColor.a * color.a));
  }
  pass(Vector2(0.f), color);
}

}  // namespace salvo
