#pragma once
// A rectangle of colour, optionally showing a sprite: plain, sliced (a rounded panel whose
// corners keep their size however the panel stretches) or filled (bars and dials that show
// the fillAmount part of themselves).
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace salvo {

class Image : public Graphic {
 public:
  enum class Type { kSimple, kSliced, kFilled };
  // Horizontal fills from the left, vertical from the bottom, radial clockwise from the top.
  enum class FillMethod { kHorizontal, kVertical, kRadial360 };

  Sprite sprite;  // default: plain colour
  Type type = Type::kSimple;
  FillMethod fillMethod = FillMethod::kHorizontal;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1 (NaN reads as 0).
  void SetFillAmount(float amount);

  void AddQuads(const UiFrame& frame, std::vector<ScreenQuadDraw>& out) const override;

 private:
  void AddSliced(const UiFrame& frame, std::vector<ScreenQuadDraw>& out) const;
  void AddRadial(const UiFrame& frame, std::vector<ScreenQuadDraw>& out) const;
  // A part of the image given as fractions of its rectangle (0..1 on each axis).
  void AddPart(const UiFrame& frame, Vector2 from, Vector2 to,
               std::vector<ScreenQuadDraw>& out) const;

  float fillAmount_ = 1.f;
};

}  // namespace salvo
