#pragma once
// Pop-in: each time it is enabled, its object grows from nothing back to its own scale
// (panels, badges, the launch models of a new gun level).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace salvo {

class AnimativeElement : public Component {
 public:
  // The scale grown back to; taken from the object when enabled.
  Vector3 locScaleCache{1.f};
  // Seconds of the growth at time scale 1 (multiplied by the game-time scale), and of
  // game time before it starts.
  float time = 0.4f;
  float delay = 0.f;
  Ease::Type ease = Ease::kOutBack;
  Event<> OnTweenStart;
  Event<> OnTweenComplete;

  void OnEnable() override;
  // A pop-in cut short leaves the object at its whole scale, so the next one starts from
  // that scale and not from a partial one.
  void OnDisable() override;

 private:
  Tween popIn_;
};

}  // namespace salvo
