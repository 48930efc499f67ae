#pragma once
// An authoring tool: swaps materials on every renderer below it, source i for destination
// i, so a set of models can be moved to new materials in one go.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace salvo {

class MaterialTransfer : public Component {
 public:
  bool transferActive = false;
  std::vector<MaterialRef> sourceMats;
  std::vector<MaterialRef> destMats;

  // With transferActive and both lists of the same non-zero length: every mesh renderer
  // among the children (inactive ones included) whose material is sourceMats[i] gets
  // destMats[i], for each i where both are set.
  void OnValidate();
};

}  // namespace salvo
