#pragma once
// Per-layer draw distances of the real camera: short ones while the mission is shown, then
// widened over tweenTime once the launch begins, so distant scenery appears for the run.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace salvo {

class LayerCameraCulling : public Component {
 public:
  using Distances = std::array<float, 32>;

  // Metres per layer during the opening (0: the far clipping plane).
  Distances cullDistances{};
  // Metres per layer during the run; 0 stands for the far clipping plane.
  Distances cullDistancesFinal{};
  // The distances in force.
  Distances cullDistancesTweened{};
  // Seconds of the widening.
  float tweenTime = 1.f;
  Ref<Camera> cam;

  void Start() override { StartCoroutine(CullCR()); }

 private:
  Routine CullCR();
  // The distances at fraction p of the widening.
  void ApplyFraction(float p);
};

}  // namespace salvo
