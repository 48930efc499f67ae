#pragma once
// A ball joint with a cone limit, for ragdoll limbs (shoulders, hips, neck): the connected
// body twists about `axis` within the twist limit and swings away from it within the two
// swing limits (about `swingAxis` and about the axis perpendicular to both).
#include "engine/physics/Joint.h"

namespace salvo {

class CharacterJoint final : public Joint {
 public:
  const Vector3& swingAxis() const { return swingAxis_; }
  void SetSwingAxis(Vector3 localAxis);
  // Degrees, 0..180 for the swings, 0..180 for the twist (symmetric about the axis).
  float swing1Limit() const { return swing1Limit_; }
  float swing2Limit() const { return swing2Limit_; }
  float twistLimit() const { return twistLimit_; }
  void SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees);

 private:
  Vector3 swingAxis_{0.f, 1.f, 0.f};
  float swing1Limit_ = 40.f;
  float swing2Limit_ = 40.f;
  float twistLimit_ = 20.f;
};

}  // namespace salvo
