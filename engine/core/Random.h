#pragma once
// The game's one seedable random generator. The same seed gives the same sequence on
// every machine (our own generator and mappings, not the standard distributions, whose
// results differ between standard libraries).
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace salvo {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  static std::uint64_t seed();

  // Integer in [min, max): the maximum is excluded; returns min when max <= min.
  static int Range(int min, int max);
  // Float in [min, max]: both ends included.
  static float Range(float min, float max);
  // Float in [0, 1].
  static float value();

  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  static Quaternion rotation();

  // Raw 64 random bits.
  static std::uint64_t Next();
};

}  // namespace salvo
