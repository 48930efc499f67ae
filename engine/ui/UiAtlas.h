#pragma once
// The interface's built-in pictures, drawn procedurally into one texture at first use: a
// rounded panel (sliced), a disc (dots) and icons for money, missile, lock, heart, gear and
// a pointing hand. Icons are in their natural colours; an Image's colour tints them.
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTexture.h"

namespace salvo {

enum class UiSprite { kRoundedPanel, kCircle, kMoney, kMissile, kLock, kHeart, kGear, kHand };

class UiAtlas {
 public:
  static Sprite Get(UiSprite sprite);
  static UiTexture& texture();
  // Corner radius and sliced border of the rounded panel, in canvas units.
  static constexpr float kPanelCornerRadius = 24.f;
  static constexpr float kPanelBorder = 28.f;
};

}  // namespace salvo
