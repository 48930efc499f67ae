#include "game/core/Mission.h"

#include "engine/core/Transform.h"

namespace salvo {

void Mission::DOTerrainPositioning(Transform* levelEnd) {
  if (!terrainRef)
    return;
  terrainRef->SetParent(levelEnd, true);
  terrainRef->SetLocalPosition(campLocalPosition);
  terrainRef->SetLocalEulerAngles(campLocalRotation);
}

}  // namespace salvo
