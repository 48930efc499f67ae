/*
 * Runs one formation slot: its missile model, its trail and its explosion. Initialize() copies the
 * mode's trail set into particles, which StopParticles() later works on, so it has to come first.
 * The model hangs under the formation's missilesTransform rather than under the slot, so
 * OnEnable() and OnDisable() switch it by hand along with the slot.
 */
#include "game/run/MissileParent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/run/MissileManager.h"
#include "game/run/PlayerManager.h"
#include "game/services/ParticleManager.h"
#include "game/strike/Missile.h"

namespace salvo {

namespace {
// The formation's trails are thin: a tenth of the template's emission.
constexpr float kTrailEmissionFactor = 0.1f;
// Trails blow back, slower, when the track ends.
constexpr float kStopSpeedDivisor = -3.f;
// The explosion of a missile a gate takes.
constexpr int kExplosionParticles = 100;
constexpr float kExplosionSeconds = 2.f;
}  // namespace

void MissileParent::Initialize(MissileMode mode) {
  MissileManager* formation = MissileManager::Find();
  if (missile && formation != nullptr && formation->missilesTransform)
    missile->transform()->SetParent(formation->missilesTransform.get(), true);
  if (mode == MissileMode::Torpedoe) {
    particles = torpedoeParticles;
    PlayerManager* player = PlayerManager::Find();
    for (const Ref<ParticleSystem>& system : particles) {
      if (!system)
        continue;
      // Torpedo trails are simulated relative to the track's follower instead of the world, so
      // they are carried along with it.
      system->main.simulationSpace = ParticleSimulationSpace::kCustom;
      if (player != nullptr && player->splineFollower)
        system->main.customSimulationSpace = player->splineFollower->transform();
    }
  } else if (mode == MissileMode::Missile) {
    particles = missileParticles;
  }
  for (const Ref<ParticleSystem>& system : particles) {
    if (!system)
      continue;
    system->gameObject()->SetActive(true);
    // The factor applies to the present value, so a second call would thin the trail again: 50
    // becomes 5, then 0.5.
    system->emission.rateOverTimeMultiplier *= kTrailEmissionFactor;
  }
}

void MissileParent::StopParticles() {
  for (const Ref<ParticleSystem>& system : particles) {
    if (!system)
      continue;
    // Dividing by -3 reverses and slows at once: 6 becomes -2. This covers particles born from now
    // on; those in flight are copied out, changed and written back.
    system->main.startSpeedMultiplier /= kStopSpeedDivisor;
    std::vector<Particle> live;
    system->GetParticles(live);
    for (Particle& particle : live)
      particle.velocity /= kStopSpeedDivisor;
    system->SetParticles(live);
  }
}

void MissileParent::OnEnable() {
  if (missile)
    missile->gameObject()->SetActive(true);
  MissileManager* formation = MissileManager::Find();
  if (formation != nullptr && formation->mainMissile && formation->mainMissile.get() != this)
    transform()->SetLocalRotation(formation->mainMissile->transform()->localRotation());
}

void MissileParent::OnDisable() {
  // The flag silences one deactivation and is then spent: the next one explodes unless it is set
  // again. A slot being destroyed spawns nothing.
  if (initialDisable) {
    initialDisable = false;
  } else if (missile && !gameObject()->isDestroyed()) {
    ParticleManager* effects = ParticleManager::Find();
    PlayerManager* player = PlayerManager::Find();
    if (effects != nullptr) {
      GameObject* effect = effects->Get("SmallExplosion", missile->transform()->position(),
                                        kExplosionParticles, kExplosionSeconds);
      if (effect != nullptr && player != nullptr && player->transform()->childCount() > 0)
        effect->transform()->SetParent(player->transform()->GetChild(0), true);
    }
  }
  if (missile)
    missile->gameObject()->SetActive(false);
}

}  // namespace salvo
