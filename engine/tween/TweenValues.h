#pragma once
// Internal to engine/tween: what a tween reads when it starts, how it interpolates, and
// where it writes (a transform property or a setter). The timing (delays, loops,
// sequences, kills) is TweenPool's.
#include "engine/tween/TweenPool.h"

namespace salvo {

class TweenValues {
 public:
  // Reads the start value and works out the end value, and the duration of a speed-based
  // tween, when the delay is over.
  static void Begin(TweenSlot& slot);
  // Writes the value at `eased` (the eased fraction of this loop); `loop` counts the
  // loops already played (incremental loops add one change each).
  static void Apply(TweenSlot& slot, float eased, int loop);
  // The tween's ease (or curve) at a fraction of its loop.
  static float Eased(const TweenSlot& slot, float fraction);

  // Settings of kShake and kPunch tweens (which default to a linear ease).
  static void SetShake(TweenSlot& slot, int vibrato, float randomness, bool fadeOut);
  static void SetPunch(TweenSlot& slot, int vibrato, float elasticity);
};

}  // namespace salvo
