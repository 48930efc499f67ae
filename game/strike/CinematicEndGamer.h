#pragma once
// A one-time look at a chosen point the first time a mission's strike is reached: the
// strike look's focus jumps there while the camera arrives, the view zooms in, holds and
// comes back, and only then does the player's input take over.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/strike/EndGamer.h"

namespace salvo {

class CinematicEndGamer : public EndGamer {
 public:
  float zoomValue = 1.5f;     // divisor of the field of view
  float zoomDuration = 0.6f;  // seconds
  float waitDuration = 1.f;   // seconds held before zooming back
  Ref<Transform> finalFocusTransform;
  float cachedFOV = 60.f;
  bool needZoom = false;
  Vector3 cachedCameraFocusPos{0.f};

  // The strike look's pose-bounds box, which the look's focus is clamped to.
  Transform* cameraFocus() const;
  // The stored key that says this mission's zoom has been shown.
  static std::string FocusedKey(int missionIndex);

  void Start() override;
  void OnDestroy() override;
  void OnEnteredEndGame() override;
  void PlayerCameraEnteredEvent(float easeTime);

 private:
  void ZoomBack();
};

}  // namespace salvo
