/*
 * Moves the group's first child to its own local place on the same notification that moves the
 * group, so the two tweens can run side by side.
 */
#include "game/strike/VisualAndMissileReposerEndGamer.h"

#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"

namespace salvo {

void VisualAndMissileReposerEndGamer::OnVisualPositioningEnded(Transform* visual) {
  VisualReposerEndGamer::OnVisualPositioningEnded(visual);
  if (visual != nullptr && visual->childCount() > 0)
    DOLocalMove(visual->GetChild(0), missilesLocPos, kMoveSeconds);
}

}  // namespace salvo
