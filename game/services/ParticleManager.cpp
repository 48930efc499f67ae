/*
 * Takes effect copies from the Pool, prepares them and returns them on a timer. Get and
 * GetNoActive differ in how the copy leaves the pool, then share Fetch, which places it, caps its
 * particles and starts SendBackCR. Get alone goes on to thin the emission and play. DustParticle
 * bypasses the pool and the timer.
 */
#include "game/services/ParticleManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "game/services/Pool.h"

namespace salvo {

namespace {

void ReduceEmission(ParticleSystem* system) {
  system->emission.rateOverTimeMultiplier *= 0.1f;
  // The cast cuts off the fraction after the floor of one is applied: 30 becomes 3, 25 becomes 2
  // and 4 becomes 1.
  for (ParticleBurst& burst : system->emission.bursts)
    burst.count = static_cast<int>(std::max(static_cast<float>(burst.count) * 0.1f, 1.f));
}

// Prefers a system on the object itself, then looks among the children, inactive ones included.
// Null when there is none.
ParticleSystem* MainSystem(GameObject* obj) {
  if (auto* system = obj->GetComponent<ParticleSystem>())
    return system;
  return obj->GetComponentInChildren<ParticleSystem>(true);
}

}  // namespace

void ParticleManager::Start() {
  // Registered in Start rather than Awake, so another component's Awake cannot count on Find
  // giving this manager.
  instance = Ref<ParticleManager>(this);
}

GameObject* ParticleManager::Get(const std::string& name, Vector3 spawnTransform, int maxParticle,
                                 float destroyTime) {
  GameObject* obj = Fetch(Pool::Get().Get(name), spawnTransform, maxParticle, destroyTime);
  if (obj == nullptr)
    return nullptr;
  // The emission is cut before Play so that the first bursts are already reduced.
  for (ParticleSystem* system : obj->GetComponentsInChildren<ParticleSystem>(true))
    ReduceEmission(system);
  if (ParticleSystem* system = MainSystem(obj))
    system->Play(true);
  return obj;
}

GameObject* ParticleManager::GetNoActive(const std::string& name, Vector3 spawnTransform,
                                         int maxParticle, float destroyTime) {
  return Fetch(Pool::Get().GetNoActive(name), spawnTransform, maxParticle, destroyTime);
}

GameObject* ParticleManager::Fetch(GameObject* obj, Vector3 spawnTransform, int maxParticle,
                                   float destroyTime) {
  if (obj == nullptr)
    return nullptr;
  // The zero vector means no position was given; the copy then stays where the pool left it.
  if (spawnTransform != Vector3(0.f))
    obj->transform()->SetPosition(spawnTransform);
  if (ParticleSystem* system = MainSystem(obj))
    system->main.maxParticles = maxParticle;
  // The timer starts when the copy is taken, so with GetNoActive the time before the caller
  // activates it counts too.
  StartCoroutine(SendBackCR(Ref<GameObject>(obj), destroyTime));
  return obj;
}

Routine ParticleManager::SendBackCR(Ref<GameObject> obj, float delay) {
  co_await WaitForSeconds(delay);
  // The copy goes home even if its user re-parented it; a destroyed one cannot.
  if (Pool* pool = Pool::Find(); obj && pool != nullptr)
    pool->SendBack(obj.get());
}

void ParticleManager::DustParticle(Vector3 pos, Vector3 scale) {
  GameObject* dust = Prefabs::Instantiate(dustParticle, pos, Quaternion::identity());
  if (dust != nullptr)
    dust->transform()->SetLocalScale(scale);
}

}  // namespace salvo
