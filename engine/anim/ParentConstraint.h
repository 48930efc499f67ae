#pragma once
// Moves and turns the object as if it were a child of its sources: each source's pose is
// carried by that source's offsets (in the source's axes), and the results are blended by
// weight. Used to attach an object to a moving one without re-parenting it.
#include <vector>

#include "engine/anim/Constraint.h"

namespace salvo {

class ParentConstraint final : public Constraint {
 public:
  Vector3 translationAtRest{0.f};  // local position at weight 0
  Vector3 rotationAtRest{0.f};     // local Euler angles (degrees) at weight 0

  // Offsets of source `index` (default: none): the object sits at the source's position
  // plus the translation turned by the source's rotation, turned by the source's
  // rotation then `rotationOffset` (Euler degrees).
  void SetTranslationOffset(int index, Vector3 offset);
  Vector3 GetTranslationOffset(int index) const;
  void SetRotationOffset(int index, Vector3 eulerDegrees);
  Vector3 GetRotationOffset(int index) const;

 protected:
  void Solve(const std::vector<WeightedSource>& sources) override;
  void SolveAtRest() override;
  void OnSourceRemoved(int index) override;

 private:
  std::vector<Vector3> translationOffsets_;  // by source index; missing entries are zero
  std::vector<Vector3> rotationOffsets_;
};

}  // namespace salvo
