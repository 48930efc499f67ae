/*
 * Adds a Text component to the rect's own object, sets the shared style on it and returns it for
 * further adjustment.
 */
#include "content/UiText.h"

namespace salvo {

Text* UiText::Bold(RectTransform* rect, const std::string& value, float size, Color color,
                   TextAnchor alignment) {
  auto* text = rect->gameObject()->AddComponent<Text>();
  text->text = value;
  text->style = FontStyle::kBold;
  text->fontSize = size;
  text->color = color;
  text->alignment = alignment;
  text->outline = true;
  return text;
}

}  // namespace salvo
