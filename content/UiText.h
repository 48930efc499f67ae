#pragma once
// The interface's one text style: bold, outlined, so it reads over sky, sea and cards alike.
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace salvo {

class UiText {
 public:
  // Adds the styled text to `rect`'s object; `size` in canvas units (56+ for body text).
  static Text* Bold(RectTransform* rect, const std::string& value, float size,
                    Color color = Color::white(), TextAnchor alignment = TextAnchor::kMiddleCenter);
};

}  // namespace salvo
