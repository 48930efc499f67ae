/*
 * Checks the vibration switch through HapticEngine, then hands requests straight to Haptics with
 * no rate limit and no send time recorded.
 */
#include "game/services/HapticManager.h"

#include "game/services/HapticEngine.h"
#include "game/services/Haptics.h"

namespace salvo {

void HapticManager::Haptic(HapticTypes kind) {
  if (HapticEngine::HapticActive())
    Haptics::Play(kind);
}

void HapticManager::ContinuousHaptic(float intensity, float sharpness, float duration) {
  if (HapticEngine::HapticActive())
    Haptics::PlayContinuous(intensity, sharpness, duration);
}

}  // namespace salvo
