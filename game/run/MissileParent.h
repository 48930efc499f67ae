#pragma once
// One slot of the formation (the main missile or a clone): it shows its missile model while
// open and leaves with an explosion when a gate takes it, unless told to leave silently.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "game/run/MissileMode.h"

namespace salvo {

class Missile;

class MissileParent : public Component {
 public:
  Ref<Missile> missile;
  std::vector<Ref<ParticleSystem>> missileParticles;
  std::vector<Ref<ParticleSystem>> torpedoeParticles;
  std::vector<Ref<ParticleSystem>> particles;
  // The next deactivation is silent (start-up, and losses a flying copy stands for).
  bool initialDisable = true;

  void Initialize(MissileMode mode);
  void StopParticles();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace salvo
