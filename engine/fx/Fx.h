#pragma once
// The effects module's place in the frame: once a frame, after late updates (in the
// camera-brain stage, so emitters and trail owners have finished moving), every enabled
// particle system is simulated and every enabled trail renderer records and ages its
// points, in game time.
#include "engine/render/DrawList.h"

namespace salvo {

class ParticleSystem;
class TrailRenderer;

class Fx {
 public:
  // Adds the frame hook for a new application run (hooks are dropped with each run) and
  // makes the default particle texture (a soft round dot) for the run's texture library.
  // Installing again in the same run replaces the hook rather than adding a second.
  static void Install();
  // One frame of effects at the current game time; the hook calls it.
  static void Update();

  // What particle systems and trails draw with when they have no material of their own
  // (alpha-blended; particles with the soft dot once installed).
  static const Material* defaultParticleMaterial();
  static const Material* defaultTrailMaterial();
  // The soft dot of this run, for particle materials of the game's own.
  static TextureId particleTexture() { return defaultParticleMaterial()->texture; }

  // Called by the components when they are enabled and disabled.
  static void Register(ParticleSystem* system);
  static void Unregister(ParticleSystem* system);
  static void Register(TrailRenderer* trail);
  static void Unregister(TrailRenderer* trail);
};

}  // namespace salvo
