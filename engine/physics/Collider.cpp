/*
 * Ties a collider to its record in the physics world. Enabling adds it, while disabling,
 * destroying and the destructor each ask for removal, so one collider can be removed more than
 * once.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace salvo {

using detail::PhysicsWorld;

Collider::Collider() = default;

Collider::~Collider() {
  // Existing() may give null, and then there is no record to remove.
  if (PhysicsWorld* world = PhysicsWorld::Existing())
    world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_)
    return;
  isTrigger_ = trigger;
  MarkShapeChanged();
}

void Collider::MarkShapeChanged() {
  PhysicsWorld::Get().ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  PhysicsWorld& world = PhysicsWorld::Get();
  detail::ColliderRec* rec = world.Find(*this);
  if (rec == nullptr)
    return nullptr;
  // Pending work is flushed first, so the body index is read after the build; a negative index
  // means static geometry.
  if (!rec->built)
    world.Flush();
  return rec->body >= 0 ? world.bodies()[rec->body].rb : nullptr;
}

Bounds Collider::bounds() const {
  return PhysicsWorld::Get().BoundsOf(*this);
}

void Collider::OnEnable() {
  PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
  PhysicsWorld::Get().RemoveCollider(*this);
}

void Collider::OnDestroy() {
  PhysicsWorld::Get().RemoveCollider(*this);
}

}  // namespace salvo
