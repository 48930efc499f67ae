/*
 * Moves the streaks back each frame by speed times the frame's time and wraps them within their
 * span.
 */
#include "game/run/FormationWake.h"

#include <cmath>

#include "engine/time/Time.h"

namespace salvo {

float FormationWake::Advance(float z, float distance) const {
  const float span = farZ - nearZ;
  // An empty span would make fmod return NaN.
  if (span <= 0.f)
    return z;
  // fmod keeps the sign of its first operand. With nearZ -6 and farZ 10, a streak at -5 moving 3
  // gets offset -2; adding the span of 16 puts it at 8.
  const float offset = std::fmod(z - distance - nearZ, span);
  return nearZ + (offset < 0.f ? offset + span : offset);
}

void FormationWake::Update() {
  const float distance = speed * Time::deltaTime();
  for (const Ref<Transform>& streak : streaks) {
    Transform* t = streak.get();
    if (t == nullptr)
      continue;
    Vector3 p = t->localPosition();
    p.z = Advance(p.z, distance);
    t->SetLocalPosition(p);
  }
}

}  // namespace salvo
