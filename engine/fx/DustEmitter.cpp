/*
 * Turns the dust settings into a particle system of its own for each Emit: the one-shot helper
 * builds it switched off, the modules are filled in here, and firing it starts the puff.
 */
#include "engine/fx/DustEmitter.h"

#include "engine/fx/FxOneShot.h"
#include "engine/fx/ParticleSystem.h"

namespace salvo {

void DustEmitter::CopyFrom(const DustEmitter& source) {
  settings = source.settings;
  dustMaterial = source.dustMaterial;
}

void DustEmitter::Emit() {
  ParticleSystem* system = FxOneShot::Prepare(*this, "dust", settings.count);
  ParticleMainModule& main = system->main;
  main.startLifetime = settings.lifetime;
  main.startSpeed = settings.speed;
  main.startSize = settings.size;
  main.startColor = settings.color;
  main.gravityModifier = settings.gravityModifier;
  system->shape.shapeType = ParticleShapeType::kSphere;
  system->shape.radius = settings.radius;
  // Soft in, then fading as it swells.
  Gradient fade;
  // Alpha climbs from 0 to 1 over the first 12% of a puff's life, about 0.24 s of a 2 s life.
  fade.SetKeys({{Color::white(), 0.f}, {Color::white(), 1.f}},
               {{0.f, 0.f}, {1.f, 0.12f}, {0.f, 1.f}});
  system->colorOverLifetime.enabled = true;
  system->colorOverLifetime.color = fade;
  system->sizeOverLifetime.enabled = true;
  system->sizeOverLifetime.size = FloatCurve::Linear(1.f, settings.growth);
  system->material = dustMaterial;
  // Activates the object, which starts play, so the modules have to be filled in before this.
  FxOneShot::Fire(system);
  burst_ = Ref<ParticleSystem>(system);
}

ParticleSystem* DustEmitter::burst() const {
  return burst_.get();
}

}  // namespace salvo
