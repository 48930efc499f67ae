/*
 * Picks the reflection setting of one sea material from the running platform, once, in Start; on
 * platforms without a case the material keeps the values it already has.
 */
#include "game/services/MaterialReflectionController.h"

#include "engine/core/Application.h"

namespace salvo {
namespace {
// Writes both properties with one value, so this code never leaves one of them on and the other
// off.
void SetReflections(Material& material, int value) {
  material.SetInt("_GlossyReflections", value);
  material.SetInt("_GlossyEnvironmentReflections", value);
}
}  // namespace

void MaterialReflectionController::Start() {
  if (SeaMaterial == nullptr)
    return;
  switch (Application::platform()) {
    case Application::Platform::kAndroid:
      DisableReflections(*SeaMaterial);
      break;
    case Application::Platform::kIPhone:
      EnableReflections(*SeaMaterial);
      break;
    default:
      break;
  }
}

void MaterialReflectionController::DisableReflections(Material& material) {
  SetReflections(material, 0);
}
void MaterialReflectionController::EnableReflections(Material& material) {
  SetReflections(material, 1);
}

}  // namespace salvo
