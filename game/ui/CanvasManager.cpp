#include "game/ui/CanvasManager.h"

namespace salvo {

void CanvasManager::OnLevelLoaded() {
  if (whiteScreen)
    whiteScreen->SetActive(false);
}

void CanvasManager::OnEnteredEndGame() {
  if (targetUi)
    targetUi->SetActive(true);
}

}  // namespace salvo
