#pragma once
// The settings of a particle system, grouped as the game reads and writes them
// (`system->main.maxParticles = 100`, `system->emission.rateOverTimeMultiplier *= 0.1f`),
// and the live particle record of GetParticles / SetParticles.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/FloatCurve.h"
#include "engine/fx/Gradient.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawList.h"

namespace salvo {

// A value drawn for each new particle, uniformly between min and max (both equal: a
// constant). Assigning a float makes a constant.
struct ParticleRange {
  float min = 0.f;
  float max = 0.f;
  ParticleRange() = default;
  ParticleRange(float constant) : min(constant), max(constant) {}  // implicit: `= 2.f` works
  ParticleRange(float lo, float hi) : min(lo), max(hi) {}
  // Draws from the game's random generator (no draw for a constant).
  float Pick() const;
};

enum class ParticleColorMode {
  kColor,               // every particle starts with `color`
  kRandomFromGradient,  // each picks gradient.Evaluate(uniform 0..1): with a fixed-mode
                        // gradient, each band's colour with the band's share
};
struct ParticleColor {
  ParticleColorMode mode = ParticleColorMode::kColor;
  Color color = Color::white();
  Gradient gradient;
  ParticleColor() = default;
  ParticleColor(Color constant) : color(constant) {}  // implicit, like ParticleRange
  static ParticleColor RandomFromGradient(Gradient g) {
    ParticleColor c;
    c.mode = ParticleColorMode::kRandomFromGradient;
    c.gradient = std::move(g);
    return c;
  }
  Color Pick() const;
};

// Where particles live once emitted.
enum class ParticleSimulationSpace {
  kLocal,   // in the emitter's frame: they move, turn and scale with it
  kWorld,   // in the world: they stay where they were emitted
  kCustom,  // in the frame of main.customSimulationSpace (world when that is empty)
};

struct ParticleMainModule {
  float duration = 5.f;  // seconds of one emission cycle (bursts repeat each cycle)
  bool looping = true;
  ParticleRange startLifetime = 5.f;  // seconds
  ParticleRange startSpeed = 5.f;     // metres per second along the shape's direction
  float startSpeedMultiplier = 1.f;   // scales startSpeed (negative: emitted backwards)
  ParticleRange startSize = 1.f;      // metres (billboard edge), times the emitter's scale
  ParticleColor startColor;
  float gravityModifier = 0.f;  // times 9.81 m/s² of world-down acceleration
  float simulationSpeed = 1.f;  // 2: everything runs twice as fast
  int maxParticles = 1000;      // emission stops at this many live particles
  bool playOnAwake = true;      // play each time the component becomes enabled
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::kLocal;
  Ref<Transform> customSimulationSpace;
  // Mesh particles only (billboards ignore both): each starts turned at random instead of
  // unturned in the simulation space, and tumbles at startAngularSpeed degrees per second
  // about an axis of its own.
  bool randomStartRotation = false;
  ParticleRange startAngularSpeed = 0.f;
};

// `count` particles at `time` seconds into each cycle, repeated `cycleCount` times (0:
// for the rest of the cycle) every `repeatInterval` seconds.
struct ParticleBurst {
  float time = 0.f;
  int count = 30;
  int cycleCount = 1;
  float repeatInterval = 0.01f;
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10.f;           // particles per second of simulation
  float rateOverTimeMultiplier = 1.f;  // scales rateOverTime
  std::vector<ParticleBurst> bursts;
};

enum class ParticleShapeType {
  kSphere,  // from inside a ball of `radius`, outwards
  kCone,    // from a disc of `radius` facing +z, spreading up to `angle` degrees
  kBox,     // from inside a box of `boxSize` centred on the emitter, along +z
};
// Where new particles start and which way they fly, in the emitter's frame. Disabled:
// from the emitter's origin along its +z.
struct ParticleShapeModule {
  bool enabled = true;
  ParticleShapeType shapeType = ParticleShapeType::kCone;
  float radius = 1.f;  // metres
  float angle = 25.f;  // degrees from +z, 0..90
  Vector3 boxSize{1.f};
};

// Multiplies each particle's start colour by the gradient at its age fraction (0 at birth,
// 1 at death).
struct ParticleColorOverLifetimeModule {
  bool enabled = false;
  Gradient color;
};
// Multiplies each particle's start size by the curve at its age fraction.
struct ParticleSizeOverLifetimeModule {
  bool enabled = false;
  FloatCurve size;
};

enum class ParticleRenderMode {
  kBillboard,  // camera-facing squares, tinted by colour
  kMesh,       // `mesh` turned by the particle's rotation; colour does not apply
};
// How particles are drawn. A mesh particle is the mesh (about one metre across, like the
// primitives) scaled to the particle's size, lit like any mesh: chips of debris.
struct ParticleRendererModule {
  ParticleRenderMode renderMode = ParticleRenderMode::kBillboard;
  MeshId mesh;  // none: mesh particles draw nothing
};

// One live particle. Position and velocity are in the system's simulation space (the
// emitter's frame when local, the world when world, the custom transform's frame).
struct Particle {
  Vector3 position{0.f};
  Vector3 velocity{0.f};          // metres per second
  float remainingLifetime = 0.f;  // seconds; at 0 or below the particle dies
  float startLifetime = 1.f;      // seconds
  float startSize = 1.f;          // metres
  Color startColor = Color::white();
  Quaternion rotation;           // mesh particles, in the simulation space
  Vector3 angularVelocity{0.f};  // degrees per second about its own direction
};

}  // namespace salvo
