#pragma once
// Base of the constraints: components that make their object follow a weighted blend of
// source objects. They run in the animation stage after the animators and timelines, in
// the order they were enabled (so a constraint whose source is itself constrained should
// be enabled after that source's constraint).
//
// A constraint does nothing until `constraintActive` is set, and stops (leaving the
// object where it is) when it is cleared. While active, the sources' weights are
// normalised by their sum; `weight` then blends from the pose at rest (0) to the sources'
// pose with the offset (1). With no live source of positive weight the object goes to
// the pose at rest.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace salvo {

struct ConstraintSource {
  Ref<Transform> sourceTransform;
  float weight = 1.f;
};

class Constraint : public Component {
 public:
  bool constraintActive = false;
  float weight = 1.f;  // 0..1

  // Returns the index of the new source.
  int AddSource(ConstraintSource source);
  void RemoveSource(int index);
  const ConstraintSource& GetSource(int index) const;
  void SetSource(int index, ConstraintSource source);
  void SetSources(std::vector<ConstraintSource> sources);
  int sourceCount() const { return static_cast<int>(sources_.size()); }

  // Moves the object now when active; the animation stage calls it every frame.
  void Apply();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // One live source with its weight normalised by the sum of live weights.
  struct WeightedSource {
    const Transform* transform;
    float weight;
    int index;  // in the source list
  };
  // Moves the object towards the blend of `sources` (not empty) by `weight` (clamped to
  // 0..1), starting from the pose at rest.
  virtual void Solve(const std::vector<WeightedSource>& sources) = 0;
  virtual void SolveAtRest() = 0;
  float clampedWeight() const;
  // Lets a subclass drop what it keeps per source when source `index` is removed.
  virtual void OnSourceRemoved(int /*index*/) {}

  // Weighted averages, one value per source, in the order of `sources`.
  static Vector3 Average(const std::vector<Vector3>& values,
                         const std::vector<WeightedSource>& sources);
  static Quaternion Average(const std::vector<Quaternion>& rotations,
                            const std::vector<WeightedSource>& sources);
  // Scratch lists for Solve, kept between frames so solving does not allocate.
  std::vector<Vector3> positions_;
  std::vector<Quaternion> rotations_;

 private:
  std::vector<ConstraintSource> sources_;
  std::vector<WeightedSource> live_;
};

}  // namespace salvo
