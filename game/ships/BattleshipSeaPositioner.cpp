/*
 * Places the object at water height once, from a coroutine that waits first and gives up with a
 * warning if there is no water.
 */
#include "game/ships/BattleshipSeaPositioner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/Extension.h"
#include "game/core/Mission.h"

namespace salvo {

void BattleshipSeaPositioner::Start() {
  StartCoroutine(PositionCR());
}

Routine BattleshipSeaPositioner::PositionCR() {
  co_await WaitForSeconds(kPositionDelay);
  const Mission* mission = Mission::Find();
  if (mission == nullptr || !mission->waterTransform) {
    LogWarning("no mission water to set " + gameObject()->name() + " on");
    co_return;
  }
  // Water at height 2 with the default offset gives 5.2; later changes of the water are not
  // followed.
  Extension::SetWorldPosY(transform(), mission->waterTransform->position().y + seaOffset);
}

}  // namespace salvo
