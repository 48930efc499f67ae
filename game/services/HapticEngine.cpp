/*
 * Sends haptics in two ways that share lastHapticMilliSeconds: HapticRequest drops requests that
 * come too soon, while DOHaptic runs a timed series that ignores the limit. Both record the time
 * of what they send, so a series also holds back requests that follow it.
 */
#include "game/services/HapticEngine.h"

#include <chrono>

#include "engine/time/Time.h"
#include "game/services/Haptics.h"
#include "game/ui/GameSettings.h"

namespace salvo {

namespace {

int WallClockMilliseconds() {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<milliseconds>(Time::WallClockNow().time_since_epoch());
  return static_cast<int>(sinceEpoch.count() % 1000);
}

}  // namespace

bool HapticEngine::HapticActive() {
  return GameSettings::Get().HapticActive;
}

void HapticEngine::HapticRequest(HapticTypes kind, int hapticDiffMillisecond) {
  const int now = WallClockMilliseconds();
  // The clock part wraps at 1000: from 950 to 30 the difference is -920, and adding 1000 gives the
  // true 80 ms.
  int diff = now - *lastHapticMilliSeconds;
  if (diff < 0)
    diff += 1000;
  if (diff >= hapticDiffMillisecond && HapticActive()) {
    // Updated only on a send, so dropped requests do not prolong the wait.
    lastHapticMilliSeconds = now;
    Haptics::Play(kind);
  }
}

void HapticEngine::DOHaptic(int count, HapticTypes kind) {
  StartCoroutine(DOHapticCR(count, kind));
}

Routine HapticEngine::DOHapticCR(int count, HapticTypes kind) {
  for (int i = 0; i < count; ++i) {
    if (HapticActive()) {
      lastHapticMilliSeconds = WallClockMilliseconds();
      Haptics::Play(kind);
    }
    co_await WaitForSeconds(period);
  }
}

}  // namespace salvo
