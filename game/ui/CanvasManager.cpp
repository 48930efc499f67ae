#include "game/ui/CanvasManager.h"

#include <string>

namespace salvo {

void CanvasManager::OnLevelLoaded() {
  if (whiteScreen)
    whiteScreen->SetActive(false);
}

void CanvasManager::OnEnteredEndGame() {
  if (targetUi)
    targetUi->SetActive(true);
}

void CanvasManager::OpenAirForceFixedKill(bool isOpen) {
  if (airForceFixedKill)
    airForceFixedKill->SetActive(isOpen);
  if (airForceFixedKillCountText)
    airForceFixedKillCountText->text = std::to_string(0);
}

}  // namespace salvo
