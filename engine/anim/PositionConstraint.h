#pragma once
// Keeps the object at the weighted average of its sources' world positions plus
// `translationOffset` (world space); its rotation stays its own. Used for frames that
// stay at a target point while turning freely.
#include "engine/anim/Constraint.h"

namespace salvo {

class PositionConstraint final : public Constraint {
 public:
  Vector3 translationAtRest{0.f};  // local position at weight 0
  Vector3 translationOffset{0.f};  // world-space offset from the sources' position

 protected:
  void Solve(const std::vector<WeightedSource>& sources) override;
  void SolveAtRest() override;
};

}  // namespace salvo
