#pragma once
// The strike's crosshair tells the player what a hold would do: its arms turn from white to
// the target colour while the ray through the screen centre meets a target button, and a
// hint shows under it when the finger has held for `hintDelay` seconds over sea or sky
// (such a hold fires nothing, and without the hint it looks as if the game hung). It only
// reads the scene; the strike listener still decides every shot. In the boat mode the
// same reticle stays plain.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

namespace salvo {

class Crosshair : public Component {
 public:
  std::vector<Ref<Image>> arms;  // tinted as a whole
  Ref<GameObject> hint;          // "NO TARGET", shown while a hold finds none
  Color idleColor = Color::white();
  Color targetColor{1.f, 0.1f, 0.3f, 1.f};
  float hintDelay = 0.25f;  // seconds of a held finger over nothing before the hint shows
  float range = 250.f;      // metres, as far as the strike's own ray

  bool onTarget() const { return onTarget_; }

  void OnEnable() override;
  void LateUpdate() override;

 private:
  // Whether a target button lies under the screen centre.
  bool TargetUnderCentre() const;
  void Show(bool onTarget, bool hint);

  bool onTarget_ = false;
  float heldOverNothing_ = 0.f;
};

}  // namespace salvo
