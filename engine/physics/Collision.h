#pragma once
// What a collision event tells one side about the other.
#include "engine/math/Vector.h"

namespace salvo {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the body of the other collider, or null
  Vector3 point{0.f};              // a world contact point
  Vector3 normal{0.f};             // unit contact normal, pointing from the other side to this one
  Vector3 relativeVelocity{0.f};   // this side's velocity minus the other's, metres per second

  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace salvo
