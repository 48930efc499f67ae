#pragma once
// The interface's built-in pictures, drawn procedurally into one texture: a rounded panel
// (sliced), a disc (dots) and icons: money, missile, lock, heart, gear, a pointing hand, a
// star, the mission kinds (plane, torpedo, camp, boat) and the upgrade stats (bolt for
// damage, blast for explosion, target for accuracy, bullets for fire rate, clock for
// duration). Icons are in their natural colours; an Image's colour tints them. The texture is
// drawn on worker threads from Prepare (at start-up) or the first use; Get and texture wait
// for it.
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTexture.h"

namespace salvo {

enum class UiSprite {
  kRoundedPanel,
  kCircle,
  kMoney,
  kMissile,
  kLock,
  kHeart,
  kGear,
  kHand,
  kStar,
  kPlane,
  kTorpedo,
  kCamp,
  kBoat,
  kBolt,
  kBlast,
  kTarget,
  kBullets,
  kClock,
};

class UiAtlas {
 public:
  // Starts drawing the texture on worker threads, unless started; never waits.
  static void Prepare();
  static Sprite Get(UiSprite sprite);
  static UiTexture& texture();
  // Corner radius and sliced border of the rounded panel, in canvas units.
  static constexpr float kPanelCornerRadius = 24.f;
  static constexpr float kPanelBorder = 28.f;
  // How many sprites there are (the enum's values run from 0 to kSpriteCount - 1).
  static constexpr int kSpriteCount = static_cast<int>(UiSprite::kClock) + 1;
};

}  // namespace salvo
