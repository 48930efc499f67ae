#pragma once
// Pooled particle effects by pool name: placed, played and given back to their pool after
// a delay. One per game scene.
#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/ManagerAccess.h"

namespace salvo {

class GameObject;

class ParticleManager : public Component, public ManagerAccess<ParticleManager> {
 public:
  PrefabRef dustParticle;  // designer-set: the dust effect (not pooled)

  static inline ClassWide<Ref<ParticleManager>> instance;
  // Null when the scene has none; Get() (ManagerAccess) asserts instead.
  static ParticleManager* Find() { return instance->get(); }
  // Beside the member Get(name) that takes from the pool.
  using ManagerAccess<ParticleManager>::Get;

  // Takes an active copy of the pool `name`, moves it to spawnTransform unless that is the
  // zero vector, cuts the emission of every system in it to a tenth (bursts to a tenth,
  // at least one particle; this compounds each time the copy is taken), caps its main
  // system at maxParticle, plays it and sends it back after destroyTime game seconds.
  GameObject* Get(const std::string& name, Vector3 spawnTransform, int maxParticle,
                  float destroyTime);
  // The same without activating, cutting the emission or playing: the caller does that.
  GameObject* GetNoActive(const std::string& name, Vector3 spawnTransform, int maxParticle,
                          float destroyTime);
  // A new dust effect at pos, unrotated, with the given local scale.
  void DustParticle(Vector3 pos, Vector3 scale);

  void Start() override;

 private:
  GameObject* Fetch(GameObject* obj, Vector3 spawnTransform, int maxParticle, float destroyTime);
  Routine SendBackCR(Ref<GameObject> obj, float delay);
};

}  // namespace salvo
