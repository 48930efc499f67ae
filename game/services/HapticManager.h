#pragma once
// Vibration requests gated by the settings' vibration switch.
#include "game/core/SceneDependentSingleton.h"
#include "game/services/HapticTypes.h"

namespace salvo {

class HapticManager : public SceneDependentSingleton<HapticManager> {
 public:
  // One haptic of the kind, when vibration is on.
  static void Haptic(HapticTypes kind);
  // A continuous haptic (intensity and sharpness 0..1, duration in seconds), when
  // vibration is on.
  static void ContinuousHaptic(float intensity, float sharpness, float duration);
};

}  // namespace salvo
