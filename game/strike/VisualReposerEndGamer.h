#pragma once
// Moves the strike's missile group to a designer place once the shooter has put it in front
// of the camera (zero: it stays where the shooter put it).
#include "engine/math/Vector.h"
#include "game/strike/EndGamer.h"

namespace salvo {

class VisualReposerEndGamer : public EndGamer {
 public:
  static constexpr float kMoveSeconds = 0.3f;

  Vector3 visualLocalMovePos{0.f};

  void Start() override;
  void OnDestroy() override;
  virtual void OnVisualPositioningEnded(Transform* visual);
};

}  // namespace salvo
