#pragma once
// One sound a sound area starts and stops: which, how loud, when, and how it fades out.
#include "engine/tween/Ease.h"
#include "game/run/MissileMode.h"
#include "game/services/AudioClipKeys.h"

namespace salvo {

struct SoundData {
  AudioClipKeys key = AudioClipKeys::rocketLaunch;
  float volume = 1.f;  // 0..1
  bool startWithEase = false;
  float delay = 0.f;  // seconds before the sound starts
  Ease::Type stoppingEase = Ease::kLinear;
  float stoppingTime = 0.f;  // seconds of the fade-out
  MissileMode missileMode = MissileMode::Auto;
};

}  // namespace salvo
