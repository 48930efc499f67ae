/*
 * Stores the hinge's limits, then marks the joint changed once.
 */
#include "engine/physics/HingeJoint.h"

namespace salvo {

void HingeJoint::SetLimits(bool use, float minDegrees, float maxDegrees) {
  useLimits_ = use;
  minAngle_ = minDegrees;
  maxAngle_ = maxDegrees;
  MarkChanged();
}

}  // namespace salvo
