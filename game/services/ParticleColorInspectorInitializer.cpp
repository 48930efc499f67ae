/*
 * Rebuilds the list from scratch on each call, so repeated calls leave no duplicates; the
 * inspectors are gathered here, not initialised.
 */
#include "game/services/ParticleColorInspectorInitializer.h"

#include "engine/core/GameObject.h"
#include "game/services/ParticleColorInspector.h"

namespace salvo {

void ParticleColorInspectorInitializer::CollectInspectors() {
  colorInspectors.clear();
  for (ParticleColorInspector* inspector : GetComponentsInChildren<ParticleColorInspector>(true))
    colorInspectors.emplace_back(inspector);
}

}  // namespace salvo
