#pragma once
// A hinge: the bodies turn about `axis` through `anchor` only (elbows, knees, doors).
#include "engine/physics/Joint.h"

namespace salvo {

class HingeJoint final : public Joint {
 public:
  // Angle limits in degrees about the axis, from the pose at which the joint was built.
  bool useLimits() const { return useLimits_; }
  float minAngle() const { return minAngle_; }
  float maxAngle() const { return maxAngle_; }
  void SetLimits(bool use, float minDegrees, float maxDegrees);

 private:
  bool useLimits_ = false;
  float minAngle_ = -90.f;
  float maxAngle_ = 90.f;
};

}  // namespace salvo
