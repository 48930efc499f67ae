#pragma once
// Moves the missile group and, inside it, the missiles themselves to designer places.
#include "game/strike/VisualReposerEndGamer.h"

namespace salvo {

class VisualAndMissileReposerEndGamer : public VisualReposerEndGamer {
 public:
  Vector3 missilesLocPos{0.f};  // local position of the group's first child

  void OnVisualPositioningEnded(Transform* visual) override;
};

}  // namespace salvo
