#pragma once
// Switches the sea's glossy reflections by platform when it starts: off on Android, on
// on iOS, untouched elsewhere.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace salvo {

class MaterialReflectionController : public Component {
 public:
  std::shared_ptr<Material> SeaMaterial;

  void Start() override;

  // "_GlossyReflections" and "_GlossyEnvironmentReflections" to 0 / 1.
  static void DisableReflections(Material& material);
  static void EnableReflections(Material& material);
};

}  // namespace salvo
