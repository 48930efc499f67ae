/*
 * Brings a unit to rest by tweening its follower's speed to zero.
 */
#include "game/boat/Boat.h"

#include "engine/tween/Tweens.h"

namespace salvo {

void Boat::OnPlayerFailed() {
  if (isMovingWithSpline && follower) {
    // The lambdas hold their own Ref, so they never touch this Boat.
    Ref<SplineFollower> target = follower;
    Tweens::To(
        target.get(), [target] { return target ? target->followSpeed : 0.f; },
        [target](float speed) {
          if (target)
            target->followSpeed = speed;
        },
        0.f, kStopSeconds);
  }
  CancelInvoke("BoatFollowUpdate");
}

}  // namespace salvo
