#pragma once
// The dust of an object that breaks: a puff of grey-brown smoke that swells, drifts up a
// little and fades out over two seconds or so. Like DebrisEmitter, each Emit leaves a
// short-lived world-space particle system at the object's place that destroys itself when
// the puff is gone; the component has no per-frame cost.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleModules.h"
#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

namespace salvo {

class ParticleSystem;

struct DustSettings {
  int count = 12;                          // puffs per emission
  ParticleRange size{1.4f, 2.4f};          // metres at the start
  float growth = 2.2f;                     // size at the end of a puff's life, times its start
  ParticleRange speed{0.8f, 2.f};          // metres per second, outwards
  float radius = 0.8f;                     // metres: puffs start inside a ball this wide
  ParticleRange lifetime{1.6f, 2.6f};      // seconds
  float gravityModifier = -0.08f;          // negative: the dust drifts up
  Color color{0.45f, 0.4f, 0.34f, 0.85f};  // grey-brown; alpha is the puff's opacity
};

class DustEmitter : public Component {
 public:
  DustSettings settings;
  // Null draws with Fx::defaultParticleMaterial() (alpha-blended soft dots).
  MaterialRef dustMaterial;

  // Takes the source's settings and material.
  void CopyFrom(const DustEmitter& source);
  // One puff of settings.count particles from the object's current position.
  void Emit();
  // The particle system of the latest puff while it lives; null before the first Emit and
  // once the puff is over.
  ParticleSystem* burst() const;

 private:
  Ref<ParticleSystem> burst_;
};

}  // namespace salvo
