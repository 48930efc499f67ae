/*
 * Builds and starts a self-destroying particle object in two steps, so that the caller can
 * configure the system in between. Prepare must come first and Fire last, once per system.
 */
#include "engine/fx/FxOneShot.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Quaternion.h"

namespace salvo {

ParticleSystem* FxOneShot::Prepare(const Component& emitter, std::string_view name, int count) {
  GameObject* object = GameObject::Create(std::string(name));
  object->SetLayer(emitter.gameObject()->layer());
  object->transform()->SetPositionAndRotation(emitter.transform()->position(),
                                              Quaternion::Euler(-90.f, 0.f, 0.f));
  // Switched off before the component is added, so that it cannot start playing with default
  // settings.
  object->SetActive(false);
  auto* system = object->AddComponent<ParticleSystem>();
  const int burst = std::max(count, 0);
  system->main.looping = false;
  system->main.duration = 0.1f;
  system->main.maxParticles = burst;
  system->main.simulationSpace = ParticleSimulationSpace::kWorld;
  system->emission.rateOverTime = 0.f;
  system->emission.bursts = {{0.f, burst, 1, 0.01f}};
  return system;
}

void FxOneShot::Fire(ParticleSystem* system) {
  GameObject* object = system->gameObject();
  object->SetActive(true);  // plays on enabling
  const ParticleMainModule& main = system->main;
  // Lifetimes count in simulated seconds: at speed 2 a longest life of 2.6 s lasts 1.3 s. The
  // floor avoids dividing by zero.
  const float longest = std::max(main.startLifetime.min, main.startLifetime.max) /
                        std::max(main.simulationSpeed, 1e-3f);
  Object::Destroy(object, main.duration + longest);
}

}  // namespace salvo
