/*
 * Forwards the component's enable callback to whoever listens on OnActivated.
 */
#include "game/analytics/ActivationRelay.h"

namespace salvo {

void ActivationRelay::OnEnable() {
  OnActivated.Invoke();
}

}  // namespace salvo
