#include "game/core/ImpostorBase.h"

namespace salvo {

void ImpostorBase::RebuildRenderers() {
  renderers.clear();
  for (const Ref<Transform>& parent : meshParents)
    if (parent)
      for (MeshRenderer* renderer : parent->gameObject()->GetComponentsInChildren<MeshRenderer>())
        renderers.emplace_back(renderer);
}

void ImpostorBase::ShowDetailed(bool detailed) {
  // Renderers destroyed since the last gathering are skipped.
  for (const Ref<MeshRenderer>& renderer : renderers)
    if (renderer)
      renderer->SetEnabled(detailed);
  if (impostorObject)
    impostorObject->SetActive(!detailed);
}

}  // namespace salvo
