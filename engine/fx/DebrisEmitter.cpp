/*
 * Throws a one-shot burst of box-shaped pieces in a cone. Emit takes a particle system from
 * FxOneShot, fills in its modules from the settings, and only then fires it.
 */
#include "engine/fx/DebrisEmitter.h"

#include "engine/fx/FxOneShot.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Meshes.h"

namespace salvo {

// Copies the configuration only; burst_ stays with the emitter that fired it.
void DebrisEmitter::CopyFrom(const DebrisEmitter& source) {
  settings = source.settings;
  debrisMaterial = source.debrisMaterial;
}

void DebrisEmitter::Emit() {
  ParticleSystem* system = FxOneShot::Prepare(*this, "debris", settings.count);
  ParticleMainModule& main = system->main;
  main.startLifetime = settings.lifetime;
  main.startSpeed = settings.speed;
  main.startSize = settings.size;
  main.gravityModifier = settings.gravityModifier;
  main.randomStartRotation = true;
  main.startAngularSpeed = settings.spin;
  system->shape.shapeType = ParticleShapeType::kCone;
  system->shape.radius = settings.radius;
  system->shape.angle = settings.spreadAngle;
  // Full size for most of the flight, then gone.
  system->sizeOverLifetime.enabled = true;
  // Keys are life fraction and size factor: a piece living 2 seconds starts shrinking at 1.4.
  system->sizeOverLifetime.size = FloatCurve({{0.f, 1.f}, {0.7f, 1.f}, {1.f, 0.f}});
  system->renderer.renderMode = ParticleRenderMode::kMesh;
  system->renderer.mesh = Meshes::Primitive(PrimitiveType::kBox);
  system->material = debrisMaterial;
  FxOneShot::Fire(system);
  // Each Emit overwrites this, so burst() refers to the latest one.
  burst_ = Ref<ParticleSystem>(system);
}

ParticleSystem* DebrisEmitter::burst() const {
  return burst_.get();
}

}  // namespace salvo
