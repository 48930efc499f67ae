#pragma once
// Which weapon a run flies: the mission's own choice (Auto), missiles or torpedoes.
#include <cstdint>

namespace salvo {

enum class MissileMode : std::int32_t {
  Auto = -1,
  Missile = 0,
  Torpedoe = 1,
};

}  // namespace salvo
