/*
 * Averages the sources' world positions, adds the world offset, converts the sum to the parent's
 * space and only then blends from the local rest position: rest 2, target 6 and weight 0.5 give 4.
 */
#include "engine/anim/PositionConstraint.h"

namespace salvo {

void PositionConstraint::Solve(const std::vector<WeightedSource>& sources) {
  positions_.clear();
  for (const WeightedSource& s : sources)
    positions_.push_back(s.transform->position());
  const Vector3 world = Average(positions_, sources) + translationOffset;
  const Transform* parent = transform()->parent();
  const Vector3 local = parent != nullptr ? parent->InverseTransformPoint(world) : world;
  transform()->SetLocalPosition(translationAtRest + (local - translationAtRest) * clampedWeight());
}

void PositionConstraint::SolveAtRest() {
  transform()->SetLocalPosition(translationAtRest);
}

}  // namespace salvo
