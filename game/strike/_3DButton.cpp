/*
 * Each button answers its own press event by handing itself to the shooter.
 */
#include "game/strike/_3DButton.h"

#include "game/strike/PlayerShooter.h"

namespace salvo {

_3DButton::_3DButton() {
  OnButtonPressed.AddListener([this] {
    if (PlayerShooter* shooter = PlayerShooter::Find())
      shooter->OnButtonPressed(this, Vector3(0.f));
  });
}

}  // namespace salvo
