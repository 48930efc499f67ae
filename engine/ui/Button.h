#pragma once
// A control on the canvas that reacts to a finger pressing it. Needs a RectTransform on its
// object; the touch lands on it through its own rectangle or any raycast-target graphic on
// it or under it (see UiInput). Raw touches still reach the game through Input whatever a
// button does with them.
//
// One press, by one finger that went down over the button while it was interactable:
//   onPress   the frame the finger went down;
//   onHold    every frame the finger is down over the button (the press frame too);
//   onRelease the frame the finger lifts or is cancelled, wherever it is;
//   onClick   after onRelease, when it lifted over the button (not cancelled).
// A button that stops being interactable, active or enabled during a press gets its
// onRelease and no onClick.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace salvo {

class Button : public Component {
 public:
  bool interactable = true;

  Event<> onPress;
  Event<> onHold;
  Event<> onRelease;
  Event<> onClick;

  // Interactable, active and enabled: a finger going down on it starts a press.
  bool usable() const { return interactable && isActiveAndEnabled(); }
};

}  // namespace salvo
