#include "engine/anim/RotationConstraint.h"

namespace salvo {

void RotationConstraint::Solve(const std::vector<WeightedSource>& sources) {
  rotations_.clear();
  for (const WeightedSource& s : sources)
    rotations_.push_back(s.transform->rotation());
  const Quaternion world = Average(rotations_, sources) * Quaternion::Euler(rotationOffset);
  const Transform* parent = transform()->parent();
  const Quaternion local =
      parent != nullptr ? Quaternion::Inverse(parent->rotation()) * world : world;
  transform()->SetLocalRotation(
      Quaternion::Slerp(Quaternion::Euler(rotationAtRest), local, clampedWeight()));
}

void RotationConstraint::SolveAtRest() {
  transform()->SetLocalRotation(Quaternion::Euler(rotationAtRest));
}

}  // namespace salvo
