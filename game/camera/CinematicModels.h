#pragma once
// What the two launch cinematics share: the model of the player's gun level among the
// children of their object, and the jump and spin moves their timelines call.
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/core/GunType.h"

namespace salvo {

class Transform;

namespace CinematicModels {

// The stored level ("<Gun>Level", default 0) of the current mission's weapon line, or of
// `fallback` while no mission has been created yet.
int StoredGunLevel(GunType fallback);
// Activates child number `level` of `parent` and deactivates every other; returns the
// child shown, or null when there is no such child (then none is shown).
Transform* ShowLevel(Transform* parent, int level);
// Enables every pop-in (AnimativeElement) beneath `shown`, inactive ones too; nothing for
// null.
void PopIn(Transform* shown);

// One full turn, -360 degrees about the local y (or z) axis, over `seconds`.
Tween FullTurn(Transform* t, bool aboutZ, float seconds);
// Up by `rise`, then down by `fall` (metres, ease in-quad), locally or in world space.
Sequence Jump(Transform* t, bool worldSpace, float rise, float riseSeconds, float fall,
              float fallSeconds);

}  // namespace CinematicModels
}  // namespace salvo
