#pragma once
// A light stand-in model for detailed meshes: `renderers` are the detailed ones (every
// active renderer on or beneath `meshParents`, gathered by RebuildRenderers), and
// `impostorObject` the stand-in.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace salvo {

class ImpostorBase : public Component {
 public:
  std::vector<Ref<Transform>> meshParents;
  std::vector<Ref<MeshRenderer>> renderers;
  Ref<GameObject> impostorObject;

  // The authoring refresh: empties `renderers`, then gathers, for each of `meshParents`
  // in order, every active renderer on it and beneath it.
  void RebuildRenderers();
  // Switches the detailed renderers on or off, the stand-in the other way.
  void ShowDetailed(bool detailed);
};

}  // namespace salvo
