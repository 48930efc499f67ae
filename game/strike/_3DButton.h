#pragma once
// An invisible target button over a strikeable part, on a collider in the layer
// "3DButton". The strike listener raises OnButtonPressed every frame the crosshair holds
// it (which forwards the press to the shooter) and OnButtonClicked when the touch lifts
// over it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"

namespace salvo {

class _3DButton : public Component {
 public:
  Vector3 hitPoint{0.f};
  Event<> OnButtonClicked;
  Event<> OnButtonPressed;

  _3DButton();
};

}  // namespace salvo
