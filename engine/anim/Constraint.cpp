/*
 * Holds a constraint's weighted sources and, each time it is applied, hands the usable ones to the
 * derived class. Apply filters and normalises them into `live_`, then calls Solve, or SolveAtRest
 * when nothing can pull. The Average helpers combine per-source values using those normalised
 * weights.
 */
#include "engine/anim/Constraint.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Assert.h"

namespace salvo {

void Constraint::OnEnable() {
  AnimationSystem::Add(this);
}

void Constraint::OnDisable() {
  AnimationSystem::Remove(this);
}

int Constraint::AddSource(ConstraintSource source) {
  sources_.push_back(std::move(source));
  return static_cast<int>(sources_.size() - 1);
}

void Constraint::RemoveSource(int index) {
  SALVO_ASSERT(index >= 0 && index < sourceCount(), "constraint source index out of range");
  // Later sources move down by one index. OnSourceRemoved runs after the erase, so it sees the
  // reduced count.
  sources_.erase(sources_.begin() + index);
  OnSourceRemoved(index);
}

const ConstraintSource& Constraint::GetSource(int index) const {
  SALVO_ASSERT(index >= 0 && index < sourceCount(), "constraint source index out of range");
  return sources_[index];
}

void Constraint::SetSource(int index, ConstraintSource source) {
  SALVO_ASSERT(index >= 0 && index < sourceCount(), "constraint source index out of range");
  sources_[index] = std::move(source);
}

void Constraint::SetSources(std::vector<ConstraintSource> sources) {
  sources_ = std::move(sources);
}

void Constraint::Apply() {
  if (!constraintActive)
    return;
  live_.clear();
  float total = 0.f;
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    const Transform* t = sources_[i].sourceTransform.get();
    if (t != nullptr && sources_[i].weight > 0.f) {
      // The original index is kept because skipped sources make positions in `live_` differ from
      // those in `sources_`.
      live_.push_back({t, sources_[i].weight, static_cast<int>(i)});
      total += sources_[i].weight;
    }
  }
  if (live_.empty() || weight <= 0.f) {
    SolveAtRest();
    return;
  }
  // Weights of 1 and 3 become 0.25 and 0.75. The total is above zero because each entry's weight
  // is.
  for (WeightedSource& s : live_)
    s.weight /= total;
  Solve(live_);
}

float Constraint::clampedWeight() const {
  return weight < 0.f ? 0.f : (weight > 1.f ? 1.f : weight);
}

// Needs weights that sum to 1, since it does not divide, and `values` in the order of `sources`.
Vector3 Constraint::Average(const std::vector<Vector3>& values,
                            const std::vector<WeightedSource>& sources) {
  Vector3 sum(0.f);
  for (std::size_t i = 0; i < sources.size(); ++i)
    sum += values[i] * sources[i].weight;
  return sum;
}

Quaternion Constraint::Average(const std::vector<Quaternion>& rotations,
                               const std::vector<WeightedSource>& sources) {
  // Running spherical average: each rotation pulls the blend by its share of the weight
  // seen so far (exact for two sources, stable beyond).
  Quaternion blend = rotations.front();
  // Needs at least one source, which Apply ensures before Solve. Weights 0.25, 0.25 and 0.5 give
  // two slerps of 0.5 each.
  float seen = sources.front().weight;
  for (std::size_t i = 1; i < sources.size(); ++i) {
    seen += sources[i].weight;
    blend = Quaternion::Slerp(blend, rotations[i], sources[i].weight / seen);
  }
  return blend;
}

}  // namespace salvo
