/*
 * Decides whether a sinking section meets open water and, if so, leaves foam, bubbles and an oil
 * patch there. Begin makes the checks, puts the component on the area and sets its times and
 * radius; Build then creates the effects under a separate root object. Update runs on the area and
 * reaches the effects through references, spreading the patch and finally stopping both emitters.
 * The patch itself is not removed here.
 */
#include "game/ships/SinkingWake.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/fx/Fx.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/time/Time.h"
#include "game/core/GameLayers.h"
#include "game/core/Mission.h"

namespace salvo {
namespace {
// A section this far over the water still meets it as it goes down; lower is under.
constexpr float kReachAbove = 20.f, kReachBelow = 2.f;

MaterialRef Soft(const char* name, Shading shading) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->shading = shading;
  m->texture = Fx::particleTexture();
  return m;
}

MaterialRef Oil() {
  auto m = std::make_shared<Material>();
  m->name = "oil";
  m->shading = Shading::kAlphaBlend;
  m->color = Color(0.05f, 0.06f, 0.07f, 0.62f);
  return m;
}

ParticleSystem* Surface(Transform* parent, const char* name, Vector3 halfSize, float rate,
                        ParticleRange size, ParticleRange lifetime, Color color, float rise) {
  GameObject* object = GameObject::Create(name, parent);
  object->SetLayer(GameLayers::kParticle);
  // Along the water: the box lies flat (its z is the world's up).
  object->transform()->SetLocalEulerAngles(Vector3(-90.f, 0.f, 0.f));
  auto* system = object->AddComponent<ParticleSystem>();
  ParticleMainModule& main = system->main;
  main.looping = true;
  main.duration = 1.f;
  main.startLifetime = lifetime;
  main.startSpeed = ParticleRange(rise * 0.5f, rise);
  main.startSize = size;
  main.startColor = color;
  main.simulationSpace = ParticleSimulationSpace::kWorld;
  // Room for all particles alive at once at the steady rate, plus a few spare: foam at 28 a second
  // living up to 2 seconds gets 28 * 2 + 4 = 60.
  main.maxParticles = static_cast<int>(rate * std::max(lifetime.max, 0.1f)) + 4;
  system->emission.rateOverTime = rate;
  system->shape.shapeType = ParticleShapeType::kBox;
  // Full extents, 10 percent wider than the section: a half size of 5 gives 11. The section's z
  // goes into the box's y because the object is tipped by 90 degrees.
  system->shape.boxSize = Vector3(halfSize.x * 2.2f, halfSize.z * 2.2f, 0.2f);
  system->colorOverLifetime.enabled = true;
  Gradient fade;
  fade.SetKeys({{Color::white(), 0.f}, {Color::white(), 1.f}},
               {{0.f, 0.f}, {0.9f, 0.2f}, {0.6f, 0.6f}, {0.f, 1.f}});
  system->colorOverLifetime.color = fade;
  system->sizeOverLifetime.enabled = true;
  system->sizeOverLifetime.size = FloatCurve::Linear(0.6f, 1.8f);
  system->material = Soft(name, Shading::kAlphaBlend);
  return system;
}
}  // namespace

SinkingWake* SinkingWake::Begin(Transform* area, Vector3 halfSize, float seconds) {
  const Mission* mission = Mission::Find();
  if (area == nullptr || mission == nullptr || !mission->waterTransform)
    return nullptr;
  const float water = mission->waterTransform->position().y;
  const Vector3 centre = area->position();
  const float above = centre.y - water;
  // The lower limit grows with the section's half height, as its top may still be near the
  // surface: with a half height of 3, centres from 5 below to 20 above the water pass.
  if (above > kReachAbove || above < -kReachBelow - halfSize.y)
    return nullptr;
  // Ground between the section and the water (a camp's yard): it sinks into that instead.
  RaycastHit ground;
  // The ray is only as long as the height over the water, so a seabed below the surface does not
  // count as ground.
  if (above > 0.f && Physics::Raycast(Ray(centre, Vector3(0.f, -1.f, 0.f)), ground, above,
                                      1u << Layers::kDefault, QueryTriggerInteraction::kIgnore))
    return nullptr;
  auto* wake = area->gameObject()->AddComponent<SinkingWake>();
  wake->foamSeconds = seconds + 1.5f;
  // The floor of half a second keeps Update from dividing by zero when the sink takes no time.
  wake->spreadSeconds = std::max(seconds, 0.5f);
  // Sized from the longer horizontal side: half sizes of 5 and 10 give 10 * 1.3 + 2 = 15 metres.
  wake->patchRadius = std::max(halfSize.x, halfSize.z) * 1.3f + 2.f;
  wake->Build(Vector3(centre.x, water, centre.z), halfSize);
  return wake;
}

void SinkingWake::Build(Vector3 atWater, Vector3 halfSize) {
  // The wake stays where the section went under: world-placed, not under the sinking area.
  GameObject* root = GameObject::Create("sinking wake");
  root->transform()->SetPosition(atWater + Vector3(0.f, 0.05f, 0.f));
  // Copied once, so the emitter boxes and the oval patch line up with the section as it was when
  // the sink began, however it turns later.
  root->transform()->SetRotation(transform()->rotation());
  foam_ = Ref<ParticleSystem>(Surface(root->transform(), "foam", halfSize, 28.f, {1.4f, 2.6f},
                                      {1.2f, 2.f}, Color::FromHex("#f6fbff"), 0.6f));
  bubbles_ =
      Ref<ParticleSystem>(Surface(root->transform(), "bubbles", halfSize, 40.f, {0.25f, 0.55f},
                                  {0.5f, 0.9f}, Color::FromHex("#e4f6ff"), 1.6f));
  GameObject* patch = GameObject::Create("oil", root->transform());
  auto* renderer = patch->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Primitive(PrimitiveType::kCylinder);
  renderer->material = Oil();
  patch->transform()->SetLocalScale(Vector3(0.01f, 0.02f, 0.01f));
  patch_ = Ref<Transform>(patch->transform());
}

void SinkingWake::Update() {
  age_ += Time::deltaTime();
  if (Transform* patch = patch_.get()) {
    const float k = std::min(age_ / spreadSeconds, 1.f);
    // The patch spreads fast at first and then slows; r is twice the current radius. With a radius
    // of 15 and 6 seconds of spread, k is 0.5 after 3 seconds and r is 30 * 0.75 = 22.5, already
    // three quarters of the final 30.
    const float r = patchRadius * 2.f * (1.f - (1.f - k) * (1.f - k));
    // The narrower x makes the patch an oval, and the lower bound keeps the scale above zero while
    // no time has passed.
    patch->SetLocalScale(Vector3(std::max(r * 0.7f, 0.01f), 0.02f, std::max(r, 0.01f)));
  }
  // The flag makes this happen once, although age_ keeps growing.
  if (!stopped_ && age_ >= foamSeconds) {
    stopped_ = true;
    if (ParticleSystem* foam = foam_.get())
      foam->Stop();
    if (ParticleSystem* bubbles = bubbles_.get())
      bubbles->Stop();
  }
}

}  // namespace salvo
