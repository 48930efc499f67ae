#pragma once
// The result of a ray cast against colliders.
#include "engine/math/Vector.h"

namespace salvo {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point{0.f};    // world point where the ray met the collider
  Vector3 normal{0.f};   // unit surface normal there, facing the ray's origin side
  float distance = 0.f;  // metres from the ray's origin
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // the collider's transform
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, or null
};

}  // namespace salvo
