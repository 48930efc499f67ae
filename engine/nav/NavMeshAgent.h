#pragma once
// A walker that goes to a destination in a straight line over the ground, on game time
// (in Update). It speeds up at `acceleration`, brakes so that it halts `stoppingDistance`
// short of the destination (never passing it), stands on the ground height under it and
// turns to face its way at `angularSpeed`. Distances are measured across the ground
// (x and z); heights come from `groundHeight`.
//
// Switching the component off (SetEnabled(false)) freezes the agent where it is; while it
// is off, SetDestination and Warp are refused (they return false).
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace salvo {

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;            // top speed, metres per second
  float acceleration = 8.f;      // metres per second squared; 0 or less: full speed at once
  float angularSpeed = 120.f;    // degrees per second of turning
  float stoppingDistance = 0.f;  // metres short of the destination where it halts
  // While set, the agent halts at once and keeps its path; clearing it walks on.
  bool isStopped = false;
  // Ground height (world y) under a world point; empty: the flat ground y = 0.
  std::function<float(const Vector3&)> groundHeight;

  // Walks to `target` (brought down to the ground). False when the agent is switched off.
  bool SetDestination(const Vector3& target);
  // Drops the path; the agent stands still.
  void ResetPath();
  // Puts the agent at `position` on the ground at once and drops its path. False when the
  // agent is switched off.
  bool Warp(const Vector3& position);

  // The last destination set (on the ground).
  const Vector3& destination() const { return destination_; }
  // True from SetDestination until the agent halts within the stopping distance.
  bool hasPath() const { return hasPath_; }
  // Ground distance from the agent to its destination; 0 before any destination is set.
  float remainingDistance() const;
  // Current velocity, metres per second (zero while standing).
  Vector3 velocity() const { return velocity_; }

  void Update() override;

 private:
  float GroundAt(const Vector3& point) const;

  Vector3 destination_{0.f};
  bool hasDestination_ = false;
  bool hasPath_ = false;
  float currentSpeed_ = 0.f;
  Vector3 velocity_{0.f};
};

}  // namespace salvo
