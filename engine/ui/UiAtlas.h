#pragma once
// The interface's built-in pictures, drawn procedurally into one texture: a rounded panel
// (sliced), a disc (dots) and icons for money, missile, lock, heart, gear and a pointing
// hand. Icons are in their natural colours; an Image's colour tints them. The texture is
// drawn on worker threads from Prepare (at start-up) or the first use; Get and texture wait
// for it.
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTexture.h"

namespace salvo {

enum class UiSprite { kRoundedPanel, kCircle, kMoney, kMissile, kLock, kHeart, kGear, kHand };

class UiAtlas {
 public:
  // Starts drawing the texture on worker threads, unless started; never waits.
  static void Prepare();
  static Sprite Get(UiSprite sprite);
  static UiTexture& texture();
  // Corner radius and sliced border of the rounded panel, in canvas units.
  static constexpr float kPanelCornerRadius = 24.f;
  static constexpr float kPanelBorder = 28.f;
};

}  // namespace salvo
