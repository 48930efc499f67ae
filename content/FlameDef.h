#pragma once
// One part of a fire or smoke effect as data: a world-space particle system that rises or
// streams along its +z, fading to `fadeTo` and growing by `sizeGrowth` over its life.
#include "engine/math/Color.h"

namespace salvo {

class GameObject;
class ParticleSystem;

struct FlameDef {
  const char* name;
  float lifetimeMin, lifetimeMax, speedMin, speedMax, sizeMin, sizeMax;
  const char* color;
  Color fadeTo;
  float rate;
  int maxParticles;
  float gravity;  // negative: rises whatever way the effect faces (smoke, bubbles)
  float sizeGrowth;

  // Adds the system to `object`, its cone `radius` wide at the base and `angle` degrees open.
  ParticleSystem* AddTo(GameObject* object, float radius, bool playOnAwake,
                        float angle = 15.f) const;
};

}  // namespace salvo
