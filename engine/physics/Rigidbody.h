#pragma once
// A rigid body: puts its object (and the colliders on it and its children) under physics.
//
// Dynamic bodies are moved by the simulation, which writes their pose to the transform
// after every step; moving the transform yourself teleports the body. Kinematic bodies
// are moved by their transform (synced in before each step) or by MovePosition /
// MoveRotation, push dynamic bodies, and sleep (cost nothing) while they stay still; a
// kinematic body starts asleep. The centre of mass is the object's origin.
//
// Units: kilograms, metres, seconds; angular velocity in radians per second about a world
// axis.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace salvo {

namespace detail {
class PhysicsWorld;
}

enum class ForceMode {
  kForce,           // newtons, spread over the next step (mass matters)
  kAcceleration,    // metres per second squared over the next step (mass ignored)
  kImpulse,         // newton seconds, at once (mass matters)
  kVelocityChange,  // metres per second, at once (mass ignored)
};

enum class RigidbodyInterpolation {
  kNone,         // the transform shows the pose of the last step
  kInterpolate,  // the transform shows a pose between the last two steps, for smooth motion
};

// Bits of Rigidbody::constraints: world axes along which the body may not move or turn.
struct RigidbodyConstraints {
  static constexpr unsigned kNone = 0;
  static constexpr unsigned kFreezePositionX = 1u << 1;
  static constexpr unsigned kFreezePositionY = 1u << 2;
  static constexpr unsigned kFreezePositionZ = 1u << 3;
  static constexpr unsigned kFreezeRotationX = 1u << 4;
  static constexpr unsigned kFreezeRotationY = 1u << 5;
  static constexpr unsigned kFreezeRotationZ = 1u << 6;
  static constexpr unsigned kFreezePosition =
      kFreezePositionX | kFreezePositionY | kFreezePositionZ;
  static constexpr unsigned kFreezeRotation =
      kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ;
  static constexpr unsigned kFreezeAll = kFreezePosition | kFreezeRotation;
};

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float kilograms);  // typical 1..100; clamped to at least 1e-4
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Linear and angular drag: each step the velocity is divided by (1 + drag * step).
  // Typical 0..10; 0 and 0.05 by default.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  unsigned constraints() const { return constraints_; }
  void SetConstraints(unsigned rigidbodyConstraints);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation interpolation);
  // A dynamic body passes through every body that shares its non-zero group, dynamic or
  // kinematic; it still meets everything else (static colliders, bodies of other groups,
  // triggers). For debris: a cluster of loose pieces falling together costs no contacts
  // among themselves, nor with a wreck put in their group. 0 (the default) meets everything.
  // (Two still bodies of a group still report their contacts as before.)
  int collisionGroup() const { return collisionGroup_; }
  void SetCollisionGroup(int group);

  Vector3 velocity() const;
  void SetVelocity(Vector3 metresPerSecond);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 radiansPerSecond);
  // The pose of the last physics step (the transform may show an interpolated one).
  Vector3 position() const;
  Quaternion rotation() const;

  // Kinematic: moves there during the next step (pushing what is in the way). Dynamic:
  // teleports there before the next step.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  // Forces act on dynamic bodies only and wake them; kinematic bodies ignore them.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::kForce);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::kForce);
  // Force at a world point: also turns the body about its centre of mass.
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::kForce);
  // A push away from `position`, applied at the body's centre: `force` at the centre of
  // the explosion, falling off linearly to zero at `radius` (nothing beyond it; a radius
  // of 0 gives the full force at any distance). The direction is taken from a point
  // `upwardsModifier` metres below `position`, which lifts what it pushes. A body whose
  // centre coincides with the explosion's point is pushed straight up (world +y) with
  // the full force, so an explosion centred on a fragment makes it fly upwards.
  void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.f,
                         ForceMode mode = ForceMode::kForce);

  // A sleeping body is not simulated until something wakes it (a force, a contact, a move).
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::PhysicsWorld;
  float mass_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  unsigned constraints_ = RigidbodyConstraints::kNone;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::kNone;
  int collisionGroup_ = 0;
  std::int32_t physicsSlot_ = -1;
  std::uint32_t physicsWorld_ = 0;
};

}  // namespace salvo
