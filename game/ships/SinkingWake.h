#pragma once
// What a section going under leaves on the water: foam churning at the water line and
// bubbles breaking the surface while it sinks, and a dark patch of oil that spreads to the
// section's size and stays. Added to a sinking area when its sink starts, only where it
// meets open water (not a camp sinking into the ground, not a section already under).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace salvo {

class ParticleSystem;
class Transform;

class SinkingWake : public Component {
 public:
  float foamSeconds = 6.f;  // the sink's time, plus a little: foam and bubbles stop after
  float patchRadius = 8.f;  // metres the oil spreads to
  float spreadSeconds = 6.f;

  // Starts the wake of `area` (half `size` across, `seconds` of sink) at the water, when
  // the section reaches it; null when it does not (no mission water, ground below, or the
  // section already under).
  static SinkingWake* Begin(Transform* area, Vector3 halfSize, float seconds);

  void Update() override;
  Transform* patch() const { return patch_.get(); }

 private:
  void Build(Vector3 atWater, Vector3 halfSize);
  Ref<ParticleSystem> foam_;
  Ref<ParticleSystem> bubbles_;
  Ref<Transform> patch_;
  float age_ = 0.f;
  bool stopped_ = false;
};

}  // namespace salvo
