/*
 * Spins the object each frame in proportion to frame time; a zero axis leaves it still.
 */
#include "game/ui/easyRotate.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace salvo {

void easyRotate::Update() {
  if (rotateWay == Vector3(0.f))
    return;
  transform()->Rotate(rotateWay, speed * Time::deltaTime(), Space::kSelf);
}

}  // namespace salvo
