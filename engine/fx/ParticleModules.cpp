/*
 * Picks a new particle's start values, drawing on the random generator only for ranges with
 * differing ends and for gradient colours.
 */
#include "engine/fx/ParticleModules.h"

#include "engine/core/Random.h"

namespace salvo {

float ParticleRange::Pick() const {
  return min == max ? min : Random::Range(min, max);
}

Color ParticleColor::Pick() const {
  switch (mode) {
    case ParticleColorMode::kColor:
      return color;
    case ParticleColorMode::kRandomFromGradient:
      return gradient.Evaluate(Random::value());
  }
  return color;
}

}  // namespace salvo
