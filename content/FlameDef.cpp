/*
 * Turns a FlameDef into a particle system on the caller's object. The def is only read, so a
 * caller can scale a copy first, as the funnel smoke does with its sizes.
 */
#include "content/FlameDef.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"

namespace salvo {

ParticleSystem* FlameDef::AddTo(GameObject* object, float radius, bool playOnAwake,
                                float angle) const {
  auto* system = object->AddComponent<ParticleSystem>();
  system->main.playOnAwake = playOnAwake;
  system->main.startLifetime = ParticleRange(lifetimeMin, lifetimeMax);
  system->main.startSpeed = ParticleRange(speedMin, speedMax);
  system->main.startSize = ParticleRange(sizeMin, sizeMax);
  system->main.startColor = Color::FromHex(color);
  system->main.simulationSpace = ParticleSimulationSpace::kWorld;
  system->main.maxParticles = maxParticles;
  system->main.gravityModifier = gravity;
  // Rate and lifetime must fit the cap: funnel smoke at 3 a second, living 3.5 seconds at most,
  // keeps about 10.5 alive, under its 12.
  system->emission.rateOverTime = rate;
  system->shape.radius = radius;
  system->shape.angle = angle;
  system->colorOverLifetime.enabled = true;
  system->colorOverLifetime.color = Gradient::Linear(Color::white(), fadeTo);
  system->sizeOverLifetime.enabled = true;
  system->sizeOverLifetime.size = FloatCurve::Linear(0.8f, sizeGrowth);
  return system;
}

}  // namespace salvo
