/*
 * Replaces materials in one pass over the renderers below, pair by pair in list order.
 */
#include "game/services/MaterialTransfer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace salvo {

void MaterialTransfer::OnValidate() {
  if (!transferActive || sourceMats.empty() || sourceMats.size() != destMats.size())
    return;
  const std::vector<MeshRenderer*> renderers = GetComponentsInChildren<MeshRenderer>(true);
  for (std::size_t i = 0; i < sourceMats.size(); ++i) {
    if (sourceMats[i] == nullptr || destMats[i] == nullptr)
      continue;
    // Each pair tests the renderer's current material, so pairs chain: with A to B and then B to
    // C, a renderer on A ends on C.
    for (MeshRenderer* renderer : renderers) {
      if (renderer->material == sourceMats[i])
        renderer->material = destMats[i];
    }
  }
}

}  // namespace salvo
