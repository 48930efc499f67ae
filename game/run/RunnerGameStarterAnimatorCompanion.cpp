/*
 * Turns an animation event into the start of the run, and ignores it while no mission is loaded or
 * the mission still has waitForExtra set.
 */
#include "game/run/RunnerGameStarterAnimatorCompanion.h"

#include "game/core/Mission.h"
#include "game/core/MissionManager.h"
#include "game/run/PlayerManager.h"

namespace salvo {

void RunnerGameStarterAnimatorCompanion::StartGameAnimationEvent() {
  const MissionManager* missions = MissionManager::Find();
  if (missions == nullptr || !missions->currentMission || missions->currentMission->waitForExtra)
    return;
  if (PlayerManager* player = PlayerManager::Find())
    player->StartRunnerGame();
}

}  // namespace salvo
