#pragma once
// Gives the object the weighted average of its sources' world (lossy) scales, multiplied
// per axis by `scaleOffset`. Missile models use it to follow the formation's model scale.
#include "engine/anim/Constraint.h"

namespace salvo {

class ScaleConstraint final : public Constraint {
 public:
  Vector3 scaleAtRest{1.f};  // local scale at weight 0
  Vector3 scaleOffset{1.f};  // per-axis factor on the sources' scale

 protected:
  void Solve(const std::vector<WeightedSource>& sources) override;
  void SolveAtRest() override;
};

}  // namespace salvo
