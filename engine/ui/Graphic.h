#pragma once
// Base of what a canvas draws (Image, Text): a colour and whether the element catches
// touches for the controls under it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace salvo {

class Graphic : public Component {
 public:
  Color color = Color::white();
  // Touches landing on a raycast target go to the nearest Button on it or above it, and
  // never to elements drawn below it.
  bool raycastTarget = true;

  // Appends this element's quads (screen pixels) for its frame.
  virtual void AddQuads(const UiFrame& frame, std::vector<ScreenQuadDraw>& out) const = 0;
};

}  // namespace salvo
