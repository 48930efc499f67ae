#pragma once
// A particle emitter drawn as camera-facing squares. The settings are the public modules
// (main, emission, shape, colour and size over lifetime); the game plays, stops and
// clears systems, scales their rates, and reads and rewrites live particles.
//
// Simulation runs in game time (Time::deltaTime times main.simulationSpeed), once a frame
// in the effects hook (Fx::Install, after late updates), identically headless and in a
// window; new particles draw on the game's seeded random generator, so a seed replays.
//
// State: Play starts emitting (isPlaying and isEmitting). Stop ends emission; the system
// keeps playing until its last particle dies, unless it was stopped with clearing. A
// non-looping system stops emitting after main.duration. Disabling the component (or
// deactivating its object) stops and clears it; enabling it plays it again when
// main.playOnAwake is set, which is what pooled effects rely on.
//
// Drawing adds one billboard (or, with renderer.renderMode kMesh, one mesh) per particle,
// unless the camera's view (DrawList::view) would not draw the system's box at all.
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/ParticleModules.h"
#include "engine/math/Matrix.h"
#include "engine/render/DrawList.h"

namespace salvo {

enum class ParticleStopBehavior {
  kStopEmitting,          // live particles finish their lives
  kStopEmittingAndClear,  // live particles vanish at once
};

class ParticleSystem : public Component, public RenderSource {
 public:
  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleColorOverLifetimeModule colorOverLifetime;
  ParticleSizeOverLifetimeModule sizeOverLifetime;
  ParticleRendererModule renderer;
  // How particles are drawn; null draws billboards with Fx::defaultParticleMaterial()
  // (alpha-blended soft dots) and meshes lit flat white.
  MaterialRef material;

  // Each operation acts on this system and, with `withChildren`, on every active system
  // below it in the hierarchy. Play does nothing to a system that is emitting already or
  // not active and enabled; otherwise it starts a new cycle (bursts from the start) and
  // keeps any live particles.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::kStopEmitting);
  // Removes every live particle; emission goes on if it was on.
  void Clear(bool withChildren = true);

  bool isPlaying() const { return playing_; }
  bool isStopped() const { return !playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current emission cycle (0..main.duration).
  float time() const { return static_cast<float>(time_); }

  // Copies the live particles into `out` (replacing its contents); returns their number.
  int GetParticles(std::vector<Particle>& out) const;
  // Replaces the live particles (at most main.maxParticles of them are kept).
  void SetParticles(std::span<const Particle> particles);

  // Advances the system by one frame of `deltaTime` game seconds: the effects hook calls
  // it for every enabled system; tests may call it directly.
  void Simulate(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;
  void CollectDraws(DrawList& list, const Camera& camera) override;

 private:
  // The frame particles live in, in world space, and its rotation.
  Matrix4x4 SimulationToWorld() const;
  Quaternion SimulationRotation() const;
  void AddBillboards(DrawList& list, const Matrix4x4& toWorld, bool world, float scale) const;
  void AddMeshes(DrawList& list, const Matrix4x4& toWorld, bool world, float scale) const;
  struct Step;  // one call of Simulate, as emission sees it
  // Emits what falls in [from, to) of the cycle; `elapsed` is how far into the step
  // `from` lies.
  void EmitBetween(const Step& step, double from, double to, double elapsed);
  // One new particle that has already lived `age` seconds of the step.
  void Spawn(const Step& step, double age);
  void StopSelf(ParticleStopBehavior behavior);
  void ClearSelf();

  std::vector<Particle> particles_;
  double time_ = 0.0;                 // seconds into the cycle
  double rateRemainder_ = 0.0;        // fraction of a particle owed by rateOverTime
  Vector3 lastEmitterPosition_{0.f};  // in the simulation frame, at the previous step
  bool hasLastEmitterPosition_ = false;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace salvo
