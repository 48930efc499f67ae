#pragma once
// A label on the canvas: UTF-8 text in one of the two fonts, placed in its rectangle by an
// anchor, optionally outlined. Lines break at '\n' only; text wider than the rectangle runs
// past it. Texts do not catch touches unless raycastTarget is set.
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace salvo {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  FontStyle style = FontStyle::kRegular;
  // Line height in canvas units (see Font).
  float fontSize = 60.f;
  TextAnchor alignment = TextAnchor::kMiddleCenter;
  // An outline of `outlineWidth` canvas units drawn around every glyph.
  bool outline = false;
  Color outlineColor = Color::black();
  float outlineWidth = 3.f;

  void AddQuads(const UiFrame& frame, std::vector<ScreenQuadDraw>& out) const override;
};

}  // namespace salvo
