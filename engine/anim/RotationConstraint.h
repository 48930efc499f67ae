#pragma once
// Turns the object to the blend of its sources' world rotations, then by
// `rotationOffset` about its own axes; its position stays its own. Health bars and markers
// use it with the camera as their source to face the camera.
#include "engine/anim/Constraint.h"

namespace salvo {

class RotationConstraint final : public Constraint {
 public:
  Vector3 rotationAtRest{0.f};  // local Euler angles (degrees) at weight 0
  Vector3 rotationOffset{0.f};  // Euler angles (degrees) applied after the sources' rotation

 protected:
  void Solve(const std::vector<WeightedSource>& sources) override;
  void SolveAtRest() override;
};

}  // namespace salvo
