#pragma once
// What a missile's arrival looks like: the pooled explosions' particle systems (a bright
// white-yellow core, flames, dark smoke, sparks; bubbles under water), the chips thrown
// from the struck piece in its own paint, the white flash of the struck fragments and the
// splash of a missile that lands in the water.
//
// The explosions are authored as one-particle bursts repeated over a few hundredths of a
// second: the effects manager thins every burst it hands out to a tenth (at least one),
// compounding with each reuse of a pooled copy, so a burst of one keeps the whole fireball
// however often its copy comes back. What throttles explosions is the shooter's volley
// count, as before.
#include "engine/math/Vector.h"

namespace salvo {

class Collider;
class GameObject;

class ImpactFx {
 public:
  // Fills a pooled explosion's root with its systems (all world space, not looping,
  // played when the pool hands the copy out). `underwater`: a white flash in a burst of
  // bubbles instead of fire and smoke.
  static void BuildExplosion(GameObject* root, bool underwater);
  // Chips of the struck piece (its renderer's material), thrown up and out from `point`.
  // Nothing without a renderer on the collider or its body.
  static void Debris(Vector3 point, const Collider* struck, float scale);
  // The struck fragment and those of its area within `radius` of `point` show white for a
  // tenth of a second.
  static void Flash(Vector3 point, const Collider* struck, float radius);
  // A column of spray and a ring of foam on the water at `point` (its height is the
  // water's); under water a burst of bubbles instead.
  static void Splash(Vector3 point, float scale, bool underwater);

  static constexpr float kFlashSeconds = 0.1f;
  static constexpr int kDebrisChips = 10;
};

}  // namespace salvo
