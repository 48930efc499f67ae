/*
 * Passes the attempt's totals to the end panels. Without a display, or without the panel on it,
 * the call does nothing.
 */
#include "game/core/Playerstats.h"

#include "game/ui/CanvasManager.h"

namespace salvo {

void Playerstats::OnFail() {
  CanvasManager* canvas = CanvasManager::Find();
  if (canvas != nullptr && canvas->failPanel)
    canvas->failPanel->SetFailPanelStats(rewards, missile, kills);
}

void Playerstats::OnComplete() {
  CanvasManager* canvas = CanvasManager::Find();
  if (canvas != nullptr && canvas->completePanel)
    canvas->completePanel->SetCompletePanelStats(rewards, missile, kills);
}

}  // namespace salvo
