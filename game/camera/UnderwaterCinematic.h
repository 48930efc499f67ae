#pragma once
// The torpedo launcher of underwater runs. For now only the launch durations and the shot.
#include "game/core/SceneDependentSingleton.h"

namespace salvo {

class UnderwaterCinematic : public SceneDependentSingleton<UnderwaterCinematic> {
 public:
  float UnderwaterCinematicTime = 0.6f;  // seconds of the launcher's move at the launch
  float UnderwaterCameraTime = 0.8f;     // seconds of the blend to the player camera
  void OnTorpedoeShot() {}
};

}  // namespace salvo
