/*
 * Waits for the shooter's positioning event from Start to OnDestroy and then eases the group to
 * its designer place.
 */
#include "game/strike/VisualReposerEndGamer.h"

#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "game/strike/PlayerShooter.h"

namespace salvo {

void VisualReposerEndGamer::Start() {
  if (PlayerShooter* shooter = PlayerShooter::Find())
    shooter->OnVisualPositioningEnded.AddListener(this,
                                                  &VisualReposerEndGamer::OnVisualPositioningEnded);
}

void VisualReposerEndGamer::OnDestroy() {
  // Looked up again, since the shooter may be gone by now.
  if (PlayerShooter* shooter = PlayerShooter::Find())
    shooter->OnVisualPositioningEnded.RemoveListener(
        this, &VisualReposerEndGamer::OnVisualPositioningEnded);
}

void VisualReposerEndGamer::OnVisualPositioningEnded(Transform* visual) {
  // The limit is on the squared length, so offsets shorter than 0.00001 count as zero.
  if (visual != nullptr && Vec3::SqrMagnitude(visualLocalMovePos) >= 1e-10f)
    DOLocalMove(visual, visualLocalMovePos, kMoveSeconds);
}

}  // namespace salvo
