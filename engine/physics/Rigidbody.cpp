/*
 * Connects the body component to its Bullet counterpart, which exists only while the physics world
 * holds one. Settings are kept in the component's own fields, so they can be changed before that;
 * where a live body needs the change, it is pushed through ApplyBodySettings or BodyChanged.
 * Velocities, forces and sleep act straight on the Bullet body and are dropped when there is none.
 * Velocity and force calls also skip kinematic bodies, and wake the dynamic ones they act on.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace salvo {

using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

namespace {

// Inertia tensor in world space: R * diag(local inertia) * R^T.
btMatrix3x3 WorldInertia(const btRigidBody& body) {
  const btMatrix3x3& r = body.getWorldTransform().getBasis();
  return r.scaled(body.getLocalInertia()) * r.transpose();
}

}  // namespace

Rigidbody::Rigidbody() = default;

// Looks for an existing world rather than calling Get, since a component may be destroyed when
// there is none.
Rigidbody::~Rigidbody() {
  if (PhysicsWorld* world = PhysicsWorld::Existing())
    world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody::OnDisable() {
  PhysicsWorld::Get().RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
  PhysicsWorld::Get().RemoveBody(*this);
}

void Rigidbody::SetMass(float kilograms) {
  mass_ = std::max(kilograms, 1e-4f);
  PhysicsWorld& world = PhysicsWorld::Get();
  if (detail::BodyRec* b = world.Find(*this); b != nullptr && b->body)
    world.ApplyBodySettings(*b);
}

// The early return spares an unchanged flag the cost of BodyChanged.
void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_)
    return;
  isKinematic_ = kinematic;
  PhysicsWorld::Get().BodyChanged(*this);
}

void Rigidbody::SetCollisionGroup(int group) {
  if (group == collisionGroup_)
    return;
  collisionGroup_ = group;
  // Bullet filters pairs when they form: the body goes back into the world with its new group.
  PhysicsWorld::Get().BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  PhysicsWorld& world = PhysicsWorld::Get();
  if (detail::BodyRec* b = world.Find(*this); b != nullptr && b->body) {
    world.ApplyBodySettings(*b);
    // A sleeping body would hang in place after gravity is switched on, so it is woken; switching
    // gravity off needs no wake.
    if (use)
      world.Wake(*this);
  }
}

void Rigidbody::SetDrag(float drag) {
  // Only the field changes, with no push to the Bullet body. A negative drag would speed the body
  // up, hence the floor at 0.
  drag_ = std::max(0.f, drag);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.f, drag);
}

// The settings go in first because the lines after them read the body's linear and angular
// factors. With a linear factor of (1, 0, 1), a velocity of (3, -2, 1) becomes (3, 0, 1).
void Rigidbody::SetConstraints(unsigned rigidbodyConstraints) {
  constraints_ = rigidbodyConstraints;
  PhysicsWorld& world = PhysicsWorld::Get();
  if (detail::BodyRec* b = world.Find(*this); b != nullptr && b->body) {
    world.ApplyBodySettings(*b);
    // Frozen axes stop at once.
    btRigidBody& body = *b->body;
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  }
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation) {
  interpolation_ = interpolation;
}

// Reads zero while there is no Bullet body, for example before the component is enabled.
Vector3 Rigidbody::velocity() const {
  const btRigidBody* body = PhysicsWorld::Get().BulletBody(*this);
  return body != nullptr ? FromBt(body->getLinearVelocity()) : Vector3(0.f);
}

void Rigidbody::SetVelocity(Vector3 metresPerSecond) {
  if (btRigidBody* body = PhysicsWorld::Get().BulletBody(*this); body != nullptr && !isKinematic_) {
    // The factor strips motion along frozen axes, so setting a velocity cannot get round the
    // constraints.
    body->setLinearVelocity(ToBt(metresPerSecond) * body->getLinearFactor());
    body->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  const btRigidBody* body = PhysicsWorld::Get().BulletBody(*this);
  return body != nullptr ? FromBt(body->getAngularVelocity()) : Vector3(0.f);
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
  if (btRigidBody* body = PhysicsWorld::Get().BulletBody(*this); body != nullptr && !isKinematic_) {
    body->setAngularVelocity(ToBt(radiansPerSecond) * body->getAngularFactor());
    body->activate(true);
  }
}

// Falls back to the transform when there is no Bullet body, so callers get a usable pose either
// way.
Vector3 Rigidbody::position() const {
  const btRigidBody* body = PhysicsWorld::Get().BulletBody(*this);
  return body != nullptr ? FromBt(body->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
  const btRigidBody* body = PhysicsWorld::Get().BulletBody(*this);
  return body != nullptr ? FromBt(body->getWorldTransform().getRotation())
                         : transform()->rotation();
}

// Each of the two move calls passes null for the part it does not set, so position and rotation
// can be requested separately.
void Rigidbody::MovePosition(Vector3 position) {
  PhysicsWorld::Get().SetMove(*this, &position, nullptr);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  PhysicsWorld::Get().SetMove(*this, nullptr, &rotation);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  btRigidBody* body = PhysicsWorld::Get().BulletBody(*this);
  if (body == nullptr || isKinematic_)
    return;
  const btVector3 f = ToBt(force);
  // Forces add up on the body until the next step, while impulses change its velocity at once. The
  // modes that ignore mass multiply by it here because Bullet divides by it again: an acceleration
  // of 2 on a 4 kg body is applied as 8 N.
  switch (mode) {
    case ForceMode::kForce:
      body->applyCentralForce(f);
      break;
    case ForceMode::kAcceleration:
      body->applyCentralForce(f * mass_);
      break;
    case ForceMode::kImpulse:
      body->applyCentralImpulse(f);
      break;
    case ForceMode::kVelocityChange:
      body->applyCentralImpulse(f * mass_);
      break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  btRigidBody* body = PhysicsWorld::Get().BulletBody(*this);
  if (body == nullptr || isKinematic_)
    return;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::kForce:
      body->applyTorque(t);
      break;
    case ForceMode::kAcceleration:
      // Bullet multiplies torque by the inverse inertia, so multiplying by the world inertia first
      // cancels it. With an inertia of 2 about the axis, a requested 3 rad/s² is applied as a
      // torque of 6.
      body->applyTorque(WorldInertia(*body) * t);
      break;
    case ForceMode::kImpulse:
      body->applyTorqueImpulse(t);
      break;
    case ForceMode::kVelocityChange:
      body->applyTorqueImpulse(WorldInertia(*body) * t);
      break;
  }
  body->activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  btRigidBody* body = PhysicsWorld::Get().BulletBody(*this);
  if (body == nullptr || isKinematic_)
    return;
  // Bullet expects the point relative to the centre of mass, in world axes. With the centre at (1,
  // 0, 0) and the point at (1, 2, 0) the arm is (0, 2, 0), so a force of (3, 0, 0) also gives a
  // torque of (0, 0, -6).
  const btVector3 arm = ToBt(position) - body->getCenterOfMassPosition();
  const bool perMass = mode == ForceMode::kAcceleration || mode == ForceMode::kVelocityChange;
  // Only mass is compensated, not inertia, so even in the per-mass modes the resulting spin
  // depends on the body's inertia.
  const btVector3 f = ToBt(force) * (perMass ? mass_ : 1.f);
  if (mode == ForceMode::kForce || mode == ForceMode::kAcceleration)
    body->applyForce(f, arm);
  else
    body->applyImpulse(f, arm);
  body->activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius,
                                  float upwardsModifier, ForceMode mode) {
  const Vector3 centre = this->position();
  // Distance is measured from the real explosion point; the upwards modifier bends only the
  // direction, not the strength.
  const float distance = Vec3::Distance(centre, position);
  if (radius > 0.f && distance >= radius)
    return;
  // The return above keeps this above 0 when a radius is given, and a radius of 0 skips the
  // division. With radius 10, distance 4 and force 50, the falloff is 0.6 and the push 30.
  const float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
  Vector3 direction = centre - (position - Vector3(0.f, upwardsModifier, 0.f));
  direction = Vec3::Normalized(direction);
  if (direction == Vector3(0.f))
    direction = Vec3::up;  // the explosion's point is the body's centre
  AddForce(direction * (force * falloff), mode);
}

void Rigidbody::Sleep() {
  if (btRigidBody* body = PhysicsWorld::Get().BulletBody(*this)) {
    // Velocities are cleared first so that the body does not resume its old motion when woken. The
    // state is forced because Bullet's plain setter ignores the request on bodies whose
    // deactivation is disabled.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->forceActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  if (PhysicsWorld::Get().BulletBody(*this) != nullptr)
    PhysicsWorld::Get().Wake(*this);
}

// A component without a Bullet body reports false, so false does not prove that the body is being
// simulated.
bool Rigidbody::IsSleeping() const {
  const btRigidBody* body = PhysicsWorld::Get().BulletBody(*this);
  return body != nullptr && !body->isActive();
}

}  // namespace salvo
