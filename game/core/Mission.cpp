/*
 * Publishes the scene's mission, fits its water and camp terrain into the scene, and reports
 * whether it is won. Awake does the first part by itself; the terrain and water methods act when
 * called, once the track end or the ship they depend on is there.
 */
#include "game/core/Mission.h"

#include <string>

#include "game/boat/FPSLevel.h"
#include "game/core/NotImplementedError.h"
#include "game/strike/_3DButtonListener.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Extension.h"
#include "game/core/MissionTypeUtil.h"
#include "game/strike/_3DButtonListener.h"

namespace salvo {

void Mission::Awake() {
  Instance = Ref<Mission>(this);
  // Other kinds keep the materials set in the asset.
  if (!MissionTypeUtil::IsUnderwaterRunnerMission(missionType))
    return;
  if (underwaterRenderer) {
    underwaterRenderer->material = androidUnderwaterMaterial;
    underwaterRenderer->SetEnabled(true);
  }
  if (waterRenderer)
    waterRenderer->material = androidUnderwaterMaterial;
}

void Mission::DOTerrainPositioning(Transform* levelEnd) {
  if (!terrainRef)
    return;
  // Parent first: the pose below is relative to levelEnd, and would be applied in the old parent's
  // space otherwise.
  terrainRef->SetParent(levelEnd, true);
  terrainRef->SetLocalPosition(campLocalPosition);
  terrainRef->SetLocalEulerAngles(campLocalRotation);
}

void Mission::OnShipReplaced() {
  if (!setWaterLevel)
    return;
  _3DButtonListener* listener = _3DButtonListener::Find();
  SALVO_ASSERT(listener != nullptr && waterTransform,
               "water level set without a listener or water");
  // A listener at height 2 with offset -0.5 puts the water at 1.5.
  Extension::SetWorldPosY(waterTransform.get(), listener->transform()->position().y + offset);
}

bool Mission::missionCompleted() const {
  switch (missionType) {
    case MissionType::Boat: {
      const FPSLevel* level = FPSLevel::Find();
      // A missing level counts as not completed, as does a missing listener below.
      return level != nullptr && level->missionCompleted;
    }
    case MissionType::Air:
    case MissionType::Underwater:
    case MissionType::Camp:
    case MissionType::Toxic:
    case MissionType::CampUnderwater:
    case MissionType::UnderwaterUp:
    case MissionType::Atmospheric: {
      const _3DButtonListener* listener = _3DButtonListener::Find();
      return listener != nullptr && listener->destroyedAllShips();
    }
  }
  // Reached only by a value outside the cases above, since each of them returns.
  throw NotImplementedError("missionCompleted: MissionType " +
                            std::to_string(static_cast<int>(missionType)));
}

}  // namespace salvo
