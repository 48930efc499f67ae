/*
 * Moves an agent over the ground one frame at a time. SetDestination only records the goal; Update
 * does the walking, picking a speed from the distance left, then stepping, turning and setting the
 * height. Coming within the stopping distance ends in ResetPath, which drops the path and the
 * speed.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {
Vector3 Flat(Vector3 v) {
  v.y = 0.f;
  return v;
}
}  // namespace

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!isActiveAndEnabled())
    return false;
  destination_ = Vector3(target.x, GroundAt(target), target.z);
  hasDestination_ = true;
  hasPath_ = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  // hasDestination_ stays set, so remainingDistance() still measures to the last destination.
  hasPath_ = false;
  currentSpeed_ = 0.f;
  velocity_ = Vector3(0.f);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (!isActiveAndEnabled())
    return false;
  ResetPath();
  transform()->SetPosition(Vector3(position.x, GroundAt(position), position.z));
  return true;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_)
    return 0.f;
  return Vec3::Magnitude(Flat(destination_ - transform()->position()));
}

float NavMeshAgent::GroundAt(const Vector3& point) const {
  return groundHeight ? groundHeight(point) : 0.f;
}

void NavMeshAgent::Update() {
  Transform* t = transform();
  Vector3 position = t->position();
  const float deltaTime = Time::deltaTime();
  velocity_ = Vector3(0.f);

  if (hasPath_ && isStopped)
    currentSpeed_ = 0.f;
  if (hasPath_ && !isStopped && deltaTime > 0.f) {
    const Vector3 toGoal = Flat(destination_ - position);
    const float distance = Vec3::Magnitude(toGoal);
    const float left = distance - stoppingDistance;
    if (left > 0.f) {
      // Accelerate towards the top speed, but no faster than lets it brake in time.
      float wanted = speed;
      if (acceleration > 0.f) {
        // Braking from speed v takes v * v / (2 * acceleration) metres. At acceleration 8 with
        // 0.25 m left the cap is 2 m/s; with 1 m left it is 4, so a top speed of 3.5 rules.
        wanted = std::min(wanted, std::sqrt(2.f * acceleration * left));
        currentSpeed_ = std::min(currentSpeed_ + acceleration * deltaTime, wanted);
      } else {
        currentSpeed_ = wanted;
      }
      // With a stoppingDistance of 0 or more, left > 0 implies distance > 0, so this does not
      // divide by zero.
      const Vector3 direction = toGoal / distance;
      const float step = std::min(std::max(currentSpeed_, 0.f) * deltaTime, left);
      position += direction * step;
      velocity_ = direction * (step / deltaTime);
      t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(direction),
                                               angularSpeed * deltaTime));
      // ResetPath also clears the velocity set above, so velocity() reads zero on the arrival
      // frame.
      if (step >= left)
        ResetPath();  // arrived: halted exactly at the stopping distance
    } else {
      ResetPath();
    }
  }
  // Runs without a path too, so a standing agent keeps to the ground height.
  position.y = GroundAt(position);
  t->SetPosition(position);
}

}  // namespace salvo
