/*
 * Each frame picks one goal and turns the object to it; when lookAtCamera is set and there is no
 * main camera, the rotation stays as it is, without falling back to target.
 */
#include "game/ui/LookAt.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace salvo {

void LookAt::Update() {
  const Transform* goal = nullptr;
  if (lookAtCamera) {
    if (const Camera* camera = Camera::main())
      goal = camera->transform();
  } else if (target) {
    goal = target->transform();
  }
  if (goal != nullptr)
    transform()->LookAt(*goal);
}

}  // namespace salvo
