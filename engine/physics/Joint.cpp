/*
 * Registers a joint with the physics world on enable and asks for its removal on disable, on
 * destroy and in the destructor. Setters store their value before MarkChanged, so the world is
 * told once the new value is in place.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/detail/PhysicsWorld.h"

namespace salvo {

using detail::PhysicsWorld;

Joint::Joint() = default;

Joint::~Joint() {
  if (PhysicsWorld* world = PhysicsWorld::Existing())
    world->RemoveJoint(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  MarkChanged();
}

void Joint::SetAnchor(Vector3 localPoint) {
  anchor_ = localPoint;
  MarkChanged();
}

void Joint::SetAxis(Vector3 localAxis) {
  axis_ = localAxis;
  MarkChanged();
}

void Joint::MarkChanged() {
  PhysicsWorld::Get().JointChanged(*this);
}

void Joint::OnEnable() {
  PhysicsWorld::Get().AddJoint(*this);
}

void Joint::OnDisable() {
  PhysicsWorld::Get().RemoveJoint(*this);
}

void Joint::OnDestroy() {
  PhysicsWorld::Get().RemoveJoint(*this);
}

}  // namespace salvo
