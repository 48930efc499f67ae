/*
 * Holds the enabled particle systems and trails in two lists and walks both once a frame from a
 * frame-loop hook. Components enter and leave the lists through Register and Unregister, so Update
 * needs no search of the scene. Install has to run for each application run: it sets up the hook
 * and the soft dot texture that the default particle material carries.
 */
#include "engine/fx/Fx.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Textures.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {
struct Live {
  std::vector<ParticleSystem*> systems;
  std::vector<TrailRenderer*> trails;
};
Live& L() {
  static Live live;
  return live;
}
// The hook of this run (0 before Install); class-wide, so a new run starts at 0.
ClassWide<int> hookId{0};

// One material for the whole process, left mutable so that Install can swap in each run's texture
// while pointers already handed out stay valid.
Material& ParticleMaterial() {
  static Material material = [] {
    Material m;
    m.name = "Default-Particle";
    m.shading = Shading::kAlphaBlend;
    return m;
  }();
  return material;
}

// White, with alpha falling smoothly from the centre to the rim.
TextureId MakeSoftDot() {
  constexpr int kSize = 32;
  std::vector<std::uint8_t> rgba(kSize * kSize * 4, 255);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f) / kSize * 2.f - 1.f;
      const float dy = (y + 0.5f) / kSize * 2.f - 1.f;
      // Corner pixels lie outside the unit circle, where the difference is negative; without the
      // clamp, squaring would make them visible again. Halfway to the rim edge is 0.75, which
      // gives an alpha of about 143.
      const float edge = std::max(0.f, 1.f - (dx * dx + dy * dy));
      rgba[(y * kSize + x) * 4 + 3] = static_cast<std::uint8_t>(edge * edge * 255.f + 0.5f);
    }
  }
  return Textures::Create(kSize, kSize, rgba);
}
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  // A second entry would simulate the same item twice a frame.
  if (std::find(list.begin(), list.end(), item) == list.end())
    list.push_back(item);
}
template <class T>
void RemoveItem(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

void Fx::Install() {
  // On a repeat install the lists are kept, since their components are still enabled; a new run
  // drops whatever an earlier one left.
  if (*hookId != 0)
    FrameLoop::RemoveHook(*hookId);  // installed again in the same run
  else
    L() = Live{};
  ParticleMaterial().texture = MakeSoftDot();
  hookId = FrameLoop::AddHook(FrameStage::kCameraBrain, &Fx::Update);
}

const Material* Fx::defaultParticleMaterial() {
  return &ParticleMaterial();
}

const Material* Fx::defaultTrailMaterial() {
  static const Material material = [] {
    Material m;
    m.name = "Default-Trail";
    m.shading = Shading::kAlphaBlend;
    return m;
  }();
  return &material;
}

void Fx::Update() {
  // Simulation calls no game code, so the lists cannot change while they are walked.
  const float deltaTime = Time::deltaTime();
  for (ParticleSystem* system : L().systems)
    system->Simulate(deltaTime);
  const double now = Time::time();
  for (TrailRenderer* trail : L().trails)
    trail->Record(now);
}

void Fx::Register(ParticleSystem* system) {
  AddOnce(L().systems, system);
}
void Fx::Unregister(ParticleSystem* system) {
  RemoveItem(L().systems, system);
}
void Fx::Register(TrailRenderer* trail) {
  AddOnce(L().trails, trail);
}
void Fx::Unregister(TrailRenderer* trail) {
  RemoveItem(L().trails, trail);
}

}  // namespace salvo
