/*
 * Each way of moving ends in the same two steps: percent_ is set through Wrap, then Place reads it
 * back to pose the object. SetDistance turns metres into a fraction and goes through SetPercent.
 * Update adds its step itself, because it needs the fractions before and after the move to detect
 * arrivals.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {

// In loop mode 1.25 becomes 0.25 and -0.25 becomes 0.75, since floor rounds down. Exactly 1 stays
// 1 rather than jumping to 0.
double Wrap(double percent, SplineWrapMode mode) {
  if (mode == SplineWrapMode::kClamp || (percent >= 0.0 && percent <= 1.0))
    return std::clamp(percent, 0.0, 1.0);
  return percent - std::floor(percent);
}

}  // namespace

void SplineFollower::SetPercent(double percent) {
  percent_ = Wrap(percent, wrapMode);
  Place();
}

void SplineFollower::SetDistance(double distance) {
  const SplineComputer* path = spline.get();
  if (path == nullptr) {
    LogWarning("SplineFollower on '" + gameObject()->name() + "': placed with no path");
    return;
  }
  const double length = path->length();
  // A path without length would divide by zero, so every distance on it maps to 0.
  SetPercent(length > 0.0 ? distance / length : 0.0);
}

void SplineFollower::Update() {
  const SplineComputer* path = spline.get();
  if (!follow || path == nullptr)
    return;
  const double length = path->length();
  const double step = length > 0.0 ? followSpeed * Time::deltaTime() / length : 0.0;
  const double from = percent_;
  // Kept unwrapped for the arrival tests: in loop mode 1.02 wraps to 0.02, which would hide that
  // the end was passed.
  const double to = from + step;
  // Arrivals count only when the move started short of that end, so a follower resting
  // there (or placed there) raises nothing.
  const bool reachedEnd = step > 0.0 && from < 1.0 && to >= 1.0;
  const bool reachedBeginning = step < 0.0 && from > 0.0 && to <= 0.0;
  percent_ = Wrap(to, wrapMode);
  Place();
  if (reachedEnd)
    onEndReached.Invoke(1.0);
  else if (reachedBeginning)
    onBeginningReached.Invoke(0.0);
}

void SplineFollower::Place() {
  const SplineComputer* path = spline.get();
  if (path == nullptr)
    return;
  const SplineSample sample = path->Evaluate(percent_);
  const Quaternion rotation = sample.rotation();
  Transform* t = transform();
  const Vector3 position =
      sample.position + rotation * Vector3(motionOffset.x, motionOffset.y, 0.f);
  if (applyDirectionRotation)
    t->SetPositionAndRotation(position, rotation);
  else
    t->SetPosition(position);
}

}  // namespace salvo
