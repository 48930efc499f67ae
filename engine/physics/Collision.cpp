/*
 * Both lookups go through the other collider and give null when there is none.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace salvo {

GameObject* Collision::gameObject() const {
  return collider != nullptr ? collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
  return collider != nullptr ? collider->transform() : nullptr;
}

}  // namespace salvo
