/*
 * Stateless helpers that take a launcher from the stored gun level to a visible model and animate
 * it. The number from StoredGunLevel is used as a child index by ShowLevel, whose result, null
 * included, can go straight to PopIn. FullTurn and Jump build relative tweens, so they work from
 * whatever pose the target has.
 */
#include "game/camera/CinematicModels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/Mission.h"
#include "game/ui/AnimativeElement.h"
#include "game/ui/UpgradeManager.h"

namespace salvo::CinematicModels {

int StoredGunLevel(GunType fallback) {
  const Mission* mission = Mission::Find();
  const GunType gun =
      mission != nullptr ? UpgradeManager::MissionToGunTypeMap(mission->missionType) : fallback;
  return UpgradeManager::StoredGunLevel(gun);
}

// With three children, level 1 leaves only the middle one active; level 3 or -1 matches no index,
// so all three are switched off.
Transform* ShowLevel(Transform* parent, int level) {
  Transform* shown = nullptr;
  for (int i = 0; i < parent->childCount(); ++i) {
    Transform* child = parent->GetChild(i);
    child->gameObject()->SetActive(i == level);
    if (i == level)
      shown = child;
  }
  return shown;
}

void PopIn(Transform* shown) {
  if (shown == nullptr)
    return;
  for (AnimativeElement* element :
       shown->gameObject()->GetComponentsInChildren<AnimativeElement>(true))
    element->SetEnabled(true);
}

Tween FullTurn(Transform* t, bool aboutZ, float seconds) {
  // A full turn ends on the rotation it began with, so the mode must keep all 360 degrees; a
  // shortest-way turn would not move.
  const Vector3 turn = aboutZ ? Vector3(0.f, 0.f, -360.f) : Vector3(0.f, -360.f, 0.f);
  return DOLocalRotate(t, turn, seconds, RotateMode::kFastBeyond360).SetRelative();
}

Sequence Jump(Transform* t, bool worldSpace, float rise, float riseSeconds, float fall,
              float fallSeconds) {
  auto move = worldSpace ? DOMoveY : DOLocalMoveY;
  Sequence sequence = Sequence::Create();
  // Both legs are relative, so the target ends `rise - fall` from its starting height, and only
  // equal values bring it back.
  sequence.Append(move(t, rise, riseSeconds).SetRelative().SetEase(Ease::kInQuad))
      .Append(move(t, -fall, fallSeconds).SetRelative().SetEase(Ease::kInQuad));
  return sequence;
}

}  // namespace salvo::CinematicModels
