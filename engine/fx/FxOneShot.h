#pragma once
// The short-lived particle system behind a one-shot emitter (debris, dust): built at the
// emitter's place and layer on an object of its own (so a falling or vanishing emitter
// takes nothing with it), configured while inactive, then started once and destroyed when
// its longest-lived particle is gone. Finished bursts cost nothing.
#include <string_view>

namespace salvo {

class Component;
class ParticleSystem;

class FxOneShot {
 public:
  // A world-space, non-looping system that emits `count` particles at once and nothing
  // else, on an inactive object named `name` at the emitter's world position, turned so
  // its +z (the cone shape's axis) points up.
  static ParticleSystem* Prepare(const Component& emitter, std::string_view name, int count);
  // Starts the system and destroys its object after the longest lifetime it can draw.
  static void Fire(ParticleSystem* system);
};

}  // namespace salvo
