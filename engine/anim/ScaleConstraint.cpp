#include "engine/anim/ScaleConstraint.h"

namespace salvo {

void ScaleConstraint::Solve(const std::vector<WeightedSource>& sources) {
  positions_.clear();
  for (const WeightedSource& s : sources)
    positions_.push_back(s.transform->lossyScale());
  const Vector3 world = Average(positions_, sources) * scaleOffset;
  // Local scale is the world scale divided by the parent's; a zero parent axis leaves
  // that axis at the world value rather than dividing by zero.
  Vector3 local = world;
  if (const Transform* parent = transform()->parent()) {
    const Vector3 p = parent->lossyScale();
    for (int axis = 0; axis < 3; ++axis) {
      if (p[axis] != 0.f)
        local[axis] = world[axis] / p[axis];
    }
  }
  transform()->SetLocalScale(scaleAtRest + (local - scaleAtRest) * clampedWeight());
}

void ScaleConstraint::SolveAtRest() {
  transform()->SetLocalScale(scaleAtRest);
}

}  // namespace salvo
