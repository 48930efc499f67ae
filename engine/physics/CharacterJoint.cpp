/*
 * Stores the swing axis and limits; SetLimits writes all three angles before a single MarkChanged,
 * so they change together.
 */
#include "engine/physics/CharacterJoint.h"

namespace salvo {

void CharacterJoint::SetSwingAxis(Vector3 localAxis) {
  swingAxis_ = localAxis;
  MarkChanged();
}

void CharacterJoint::SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees) {
  swing1Limit_ = swing1Degrees;
  swing2Limit_ = swing2Degrees;
  twistLimit_ = twistDegrees;
  MarkChanged();
}

}  // namespace salvo
