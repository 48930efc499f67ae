#pragma once
// Rate-limited vibration: a request within hapticDiffMillisecond of the last one sent is
// dropped. Only the millisecond part of the wall clock is compared, so requests a whole
// number of seconds apart look simultaneous.
#include "engine/core/ClassWide.h"
#include "game/core/SceneDependentSingleton.h"
#include "game/services/HapticTypes.h"

namespace salvo {

class HapticEngine : public SceneDependentSingleton<HapticEngine> {
 public:
  float period = 0.1f;  // designer-set: seconds between the pulses of DOHaptic

  // Millisecond part (0..999) of the wall-clock time of the last haptic sent here; kept
  // across scenes.
  static inline ClassWide<int> lastHapticMilliSeconds{0};

  // Sends one haptic of the kind when vibration is on and at least hapticDiffMillisecond
  // have passed (by the millisecond part of the clock) since the last one.
  static void HapticRequest(HapticTypes kind, int hapticDiffMillisecond);
  // Sends `count` haptics of the kind, one every `period` seconds, while vibration is on.
  void DOHaptic(int count, HapticTypes kind);

  // The settings' vibration switch (GameSettings.HapticActive).
  static bool HapticActive();

 private:
  Routine DOHapticCR(int count, HapticTypes kind);
};

}  // namespace salvo
