#pragma once
// Breathing: while enabled, its object swells from startScale to `scale` and back without
// end (buttons that invite a tap, hint icons).
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace salvo {

class BreathScale : public Component {
 public:
  float scale = 1.1f;   // on every axis at the top of a breath
  float speed = 1.25f;  // breaths per second one way: a swell takes 1 / speed seconds
  Vector3 startScale{1.f};

  void OnEnable() override;
  // Back to scale 1 and still.
  void OnDisable() override;

 private:
  Tween breath_;
};

}  // namespace salvo
