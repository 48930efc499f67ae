#pragma once
// Text in the world (gate numbers, counters above objects): glyph quads in the transform's
// xy plane, readable from behind its forward axis, `characterSize` metres per line, anchored
// at the transform's position. Drawn unlit and blended, on the object's layer.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Font.h"

namespace salvo {

class TextMesh : public Component, public RenderSource {
 public:
  TextMesh();

  std::string text;
  FontStyle style = FontStyle::kBold;
  float characterSize = 1.f;  // metres per line (typical 0.5..3)
  // Metres; text wider than this is drawn smaller to fit it (a count outgrowing the
  // backing it sits on). 0: no limit.
  float maxWidth = 0.f;
  TextAnchor anchor = TextAnchor::kMiddleCenter;
  Color color = Color::white();
  // Draw order among the quads of one SortingGroup (lower first).
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;
  void CollectDraws(DrawList& list, const Camera& camera) override;
  // The size a line is drawn at: characterSize, less when the text is wider than maxWidth.
  float drawnCharacterSize() const;

 private:
  Material material_;
};

}  // namespace salvo
