/*
 * Computes a world pose for each live source with its offsets applied, averages those poses, and
 * blends the object's local pose from rest towards the result. The offsets sit in two lists
 * indexed by source number, which grow only when an offset is set, so reads past the end give
 * zero.
 */
#include "engine/anim/ParentConstraint.h"

#include "engine/core/Assert.h"

namespace salvo {
namespace {
Vector3 At(const std::vector<Vector3>& offsets, int index) {
  return index < static_cast<int>(offsets.size()) ? offsets[index] : Vector3(0.f);
}
void Put(std::vector<Vector3>& offsets, int index, Vector3 value) {
  SALVO_ASSERT(index >= 0, "constraint source index out of range");
  if (index >= static_cast<int>(offsets.size()))
    offsets.resize(index + 1, Vector3(0.f));
  offsets[index] = value;
}
}  // namespace

void ParentConstraint::SetTranslationOffset(int index, Vector3 offset) {
  Put(translationOffsets_, index, offset);
}
Vector3 ParentConstraint::GetTranslationOffset(int index) const {
  return At(translationOffsets_, index);
}
void ParentConstraint::SetRotationOffset(int index, Vector3 eulerDegrees) {
  Put(rotationOffsets_, index, eulerDegrees);
}
Vector3 ParentConstraint::GetRotationOffset(int index) const {
  return At(rotationOffsets_, index);
}

// Erasing moves later offsets down one place: after source 1 goes, the offset of source 2 is found
// at index 1. A list too short to hold the index needs no change.
void ParentConstraint::OnSourceRemoved(int index) {
  for (std::vector<Vector3>* offsets : {&translationOffsets_, &rotationOffsets_}) {
    if (index < static_cast<int>(offsets->size()))
      offsets->erase(offsets->begin() + index);
  }
}

void ParentConstraint::Solve(const std::vector<WeightedSource>& sources) {
  positions_.clear();
  rotations_.clear();
  for (const WeightedSource& s : sources) {
    const Quaternion r = s.transform->rotation();
    // Offsets are looked up by `s.index`, not by place in `sources`, which holds live sources
    // only: if source 0 is gone, source 1 comes first here but keeps offset 1.
    positions_.push_back(s.transform->position() + r * At(translationOffsets_, s.index));
    rotations_.push_back(r * Quaternion::Euler(At(rotationOffsets_, s.index)));
  }
  Vector3 position = Average(positions_, sources);
  Quaternion rotation = Average(rotations_, sources);
  // The averages are in world space while the pose at rest is local, so they must be converted
  // before the two are blended.
  if (const Transform* parent = transform()->parent()) {
    position = parent->InverseTransformPoint(position);
    rotation = Quaternion::Inverse(parent->rotation()) * rotation;
  }
  const float w = clampedWeight();
  transform()->SetLocalPositionAndRotation(
      translationAtRest + (position - translationAtRest) * w,
      Quaternion::Slerp(Quaternion::Euler(rotationAtRest), rotation, w));
}

void ParentConstraint::SolveAtRest() {
  transform()->SetLocalPositionAndRotation(translationAtRest, Quaternion::Euler(rotationAtRest));
}

}  // namespace salvo
