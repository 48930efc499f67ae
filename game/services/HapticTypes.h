#pragma once
// The kinds of single haptic the game sends; None goes with continuous haptics.
#include <cstdint>

namespace salvo {

enum class HapticTypes : std::int32_t {
  Success,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  SoftImpact,
  None,
};

}  // namespace salvo
