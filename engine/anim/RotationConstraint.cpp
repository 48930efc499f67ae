#include "engine/anim/RotationConstraint.h"

namespace salvo {

void RotationConstraint::Solve(const std::vector<WeightedSource>& sources) {
  rotations_.clear();
  for (const WeightedSource& s : sources)
    rotations_.push_back(s.transform->rotation());
  // The common case (no offset, full weight) skips the identity turn and the blend: a
  // formation applies hundreds of these a frame.
  Quaternion world = Average(rotations_, sources);
  if (rotationOffset != Vector3(0.f))
    world = world * Quaternion::Euler(rotationOffset);
  const Transform* parent = transform()->parent();
  const Quaternion local =
      parent != nullptr ? Quaternion::Inverse(parent->rotation()) * world : world;
  const float w = clampedWeight();
  transform()->SetLocalRotation(
      w >= 1.f ? local : Quaternion::Slerp(Quaternion::Euler(rotationAtRest), local, w));
}

void RotationConstraint::SolveAtRest() {
  transform()->SetLocalRotation(Quaternion::Euler(rotationAtRest));
}

}  // namespace salvo
