/*
 * Runs one coroutine from Start that holds the light model until the run is under way, then brings
 * back the detailed model and the extra objects together.
 */
#include "game/strike/EndGameImpostor.h"

#include "game/core/GameManager.h"

namespace salvo {

namespace {
void SetAll(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const Ref<GameObject>& object : objects)
    if (object)
      object->SetActive(active);
}
}  // namespace

void EndGameImpostor::Start() {
  StartCoroutine(SwapCR());
}

Routine EndGameImpostor::SwapCR() {
  SetAll(extraObjectsToDisable, false);
  ShowDetailed(false);
  // The manager is looked up again at each check, so one that appears later still counts.
  co_await WaitUntil([] {
    const GameManager* game = GameManager::Find();
    return game != nullptr && game->runnerStarted;
  });
  co_await WaitForSeconds(kShowAfterRunSeconds);
  ShowDetailed(true);
  SetAll(extraObjectsToDisable, true);
}

}  // namespace salvo
