#pragma once
// The platform's vibration: the rumble of the first game controller (or other haptic
// device) that has one, in windowed runs; nothing headless or without such a device.
// Every request is counted either way, so tests and bots can see what was sent.
#include "game/services/HapticTypes.h"

namespace salvo {

class Haptics {
 public:
  struct Request {
    HapticTypes kind = HapticTypes::None;
    float intensity = 0.f;  // 0..1
    float sharpness = 0.f;  // 0..1, weight of the fast motor
    float duration = 0.f;   // seconds
  };

  // One haptic of a kind (a short pulse whose strength grows with the impact).
  static void Play(HapticTypes kind);
  // A continuous haptic; intensity and sharpness 0..1, duration in seconds.
  static void PlayContinuous(float intensity, float sharpness, float duration);

  // Requests sent during this application run, and the last of them.
  static int sentCount();
  static const Request& last();
};

}  // namespace salvo
