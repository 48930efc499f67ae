/*
 * Builds the impact effects in code. Explosions and splashes are described as Part records, and
 * AddPart turns each into one particle system, the first on the root and the others on child
 * objects. BuildExplosion only fills the root it is given, while Splash creates its own object and
 * schedules its removal. Debris and Flash start from the collider that was struck and work with
 * HitFlash, one to read a piece's true paint and the other to turn pieces white.
 */
#include "game/strike/ImpactFx.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/fx/Fx.h"
#include "engine/fx/FxOneShot.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "game/core/GameLayers.h"
#include "game/ships/BattleshipArea.h"
#include "game/strike/HitFlash.h"

namespace salvo {
namespace {

// One part of an explosion: `count` particles, one a burst, over `spread` seconds from
// `delay`.
struct Part {
  // Names the child object made for the part; a part placed on the root leaves the root's name
  // alone.
  const char* name;
  int count;
  float delay, spread;
  ParticleRange lifetime, speed, size;
  Color start;
  Gradient overLife;
  FloatCurve growth;
  float gravity;
  ParticleShapeType shape;
  float radius;
  bool additive;
};

// Makes a new material on each call, so a change to one part's material does not reach the others.
// The texture is shared.
MaterialRef ParticleMaterial(bool additive) {
  auto material = std::make_shared<Material>();
  material->name = additive ? "impact-glow" : "impact-smoke";
  material->shading = additive ? Shading::kAdditive : Shading::kAlphaBlend;
  material->texture = Fx::particleTexture();
  return material;
}

Gradient Fade(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  Gradient g;
  g.SetKeys(std::move(colors), std::move(alphas));
  return g;
}

// The first part sits on the root itself and later ones on children, so moving, turning or scaling
// the root places the whole effect.
void AddPart(GameObject* root, const Part& p, bool first) {
  GameObject* object = first ? root : GameObject::Create(p.name, root->transform());
  object->SetLayer(GameLayers::kParticle);
  auto* system = object->AddComponent<ParticleSystem>();
  ParticleMainModule& main = system->main;
  main.looping = false;
  // The duration has to outlast the last burst. Smoke gets 0.06 + 0.2 + 0.05 = 0.31 s, and its
  // tenth particle is due at 0.06 + 9 x 0.02 = 0.24 s.
  main.duration = p.delay + p.spread + 0.05f;
  main.startLifetime = p.lifetime;
  main.startSpeed = p.speed;
  main.startSize = p.size;
  main.startColor = p.start;
  main.gravityModifier = p.gravity;
  // Particles already in flight stay on their own course if the root is moved.
  main.simulationSpace = ParticleSimulationSpace::kWorld;
  // Twice the count leaves room for a second play while particles of the first still live: 28 for
  // the 14 flames.
  main.maxParticles = std::max(p.count, 1) * 2;
  // Only the burst below emits. Its lower limit of 1 also keeps the interval from being divided by
  // zero for a part with a count of 0.
  system->emission.rateOverTime = 0.f;
  // Repeats of a one-particle burst: thinning to a tenth leaves it as it is.
  system->emission.bursts = {
      {.time = p.delay,
       .count = 1,
       .cycleCount = std::max(p.count, 1),
       .repeatInterval = p.spread / static_cast<float>(std::max(p.count, 1))}};
  system->shape.shapeType = p.shape;
  system->shape.radius = p.radius;
  // Matters for the cone-shaped parts, spray and foam; the sphere parts get the same value.
  system->shape.angle = 35.f;
  system->colorOverLifetime.enabled = true;
  system->colorOverLifetime.color = p.overLife;
  system->sizeOverLifetime.enabled = true;
  system->sizeOverLifetime.size = p.growth;
  system->material = ParticleMaterial(p.additive);
}

}  // namespace

// Both variants have four systems. Under water the core and flames change colour and bubbles take
// the place of smoke, while the sparks are the same in both.
void ImpactFx::BuildExplosion(GameObject* root, bool underwater) {
  const Color white = Color::white();
  // The flash: a white-yellow core that swells and is gone in a third of a second.
  const Part core{.name = "core",
                  .count = 5,
                  .delay = 0.f,
                  .spread = 0.04f,
                  .lifetime = {0.22f, 0.34f},
                  .speed = {0.f, 1.f},
                  .size = {3.2f, 4.2f},
                  .start = Color::FromHex(underwater ? "#f4fbff" : "#fffbe6"),
                  .overLife = Fade({{white, 0.f}, {Color::FromHex("#ffe27a"), 1.f}},
                                   {{1.f, 0.f}, {0.9f, 0.5f}, {0.f, 1.f}}),
                  .growth = FloatCurve({{0.f, 0.5f}, {0.3f, 1.2f}, {1.f, 1.5f}}),
                  .gravity = 0.f,
                  .shape = ParticleShapeType::kSphere,
                  .radius = 0.3f,
                  .additive = true};
  // The slightly negative gravity makes the flames drift upwards as they swell and fade.
  const Part flames{.name = "flames",
                    .count = 14,
                    .delay = 0.f,
                    .spread = 0.08f,
                    .lifetime = {0.45f, 0.8f},
                    .speed = {2.5f, 6.f},
                    .size = {1.6f, 2.6f},
                    .start = Color::FromHex(underwater ? "#bfe9ff" : "#ffd25a"),
                    .overLife = Fade({{white, 0.f},
                                      {Color::FromHex(underwater ? "#7fc8ff" : "#ff8a1f"), 0.35f},
                                      {Color::FromHex(underwater ? "#2a6a9a" : "#b3260c"), 1.f}},
                                     {{1.f, 0.f}, {0.85f, 0.5f}, {0.f, 1.f}}),
                    .growth = FloatCurve({{0.f, 0.6f}, {0.4f, 1.3f}, {1.f, 1.6f}}),
                    .gravity = -0.05f,
                    .shape = ParticleShapeType::kSphere,
                    .radius = 0.6f,
                    .additive = true};
  // Small, fast and the only part here with positive gravity, so the sparks arc down while the
  // rest hangs or rises. Their alpha stays full for 0.6 of their life, so they go out late instead
  // of dimming from the start.
  const Part sparks{.name = "sparks",
                    .count = 16,
                    .delay = 0.f,
                    .spread = 0.05f,
                    .lifetime = {0.35f, 0.7f},
                    .speed = {9.f, 16.f},
                    .size = {0.22f, 0.4f},
                    .start = Color::FromHex("#fff6c8"),
                    .overLife = Fade({{white, 0.f}, {Color::FromHex("#ff9a3a"), 1.f}},
                                     {{1.f, 0.f}, {1.f, 0.6f}, {0.f, 1.f}}),
                    .growth = FloatCurve::Linear(1.f, 0.4f),
                    .gravity = 1.2f,
                    .shape = ParticleShapeType::kSphere,
                    .radius = 0.3f,
                    .additive = true};
  // Thick, dark and big: it billows up after the flash and hangs for two seconds.
  const Part smoke{
      .name = "smoke",
      .count = 10,
      .delay = 0.06f,
      .spread = 0.2f,
      .lifetime = {1.4f, 2.1f},
      .speed = {1.f, 3.f},
      .size = {2.8f, 4.f},
      .start = Color::FromHex("#1e1b19"),
      .overLife = Fade({{Color::FromHex("#5a4a3e"), 0.f}, {Color::FromHex("#3a3633"), 1.f}},
                       {{0.f, 0.f}, {0.9f, 0.12f}, {0.7f, 0.6f}, {0.f, 1.f}}),
      .growth = FloatCurve({{0.f, 0.6f}, {0.5f, 1.7f}, {1.f, 2.4f}}),
      .gravity = -0.12f,
      .shape = ParticleShapeType::kSphere,
      .radius = 0.9f,
      .additive = false};
  // Has the strongest lift of these parts, at -0.35, so the bubbles keep climbing after the flash
  // has gone.
  const Part bubbles{
      .name = "bubbles",
      .count = 18,
      .delay = 0.03f,
      .spread = 0.25f,
      .lifetime = {1.f, 1.8f},
      .speed = {1.5f, 4.f},
      .size = {0.3f, 0.7f},
      .start = Color::FromHex("#e8f8ff"),
      .overLife = Fade({{white, 0.f}, {white, 1.f}}, {{0.9f, 0.f}, {0.8f, 0.7f}, {0.f, 1.f}}),
      .growth = FloatCurve::Linear(0.6f, 1.2f),
      .gravity = -0.35f,
      .shape = ParticleShapeType::kSphere,
      .radius = 1.f,
      .additive = false};
  // The first system is the main one the manager caps: the flames, the largest part.
  AddPart(root, flames, true);
  // The remaining parts become children, which leaves the flames as the one system on the root
  // itself.
  AddPart(root, core, false);
  AddPart(root, sparks, false);
  AddPart(root, underwater ? bubbles : smoke, false);
}

// The paint is looked for on the collider's own object first and then on its rigidbody's, so a
// piece whose colliders sit on child objects still gives chips.
void ImpactFx::Debris(Vector3 point, const Collider* struck, float scale) {
  if (struck == nullptr)
    return;
  const MeshRenderer* renderer = struck->GetComponent<MeshRenderer>();
  if (renderer == nullptr)
    if (const Rigidbody* body = struck->attachedRigidbody())
      renderer = body->GetComponent<MeshRenderer>();
  if (renderer == nullptr || !renderer->material)
    return;
  ParticleSystem* system = FxOneShot::Prepare(*struck, "impact debris", kDebrisChips);
  system->transform()->SetPosition(point);
  // The floor of 0.1 keeps the chips from collapsing or turning inside out on a zero or negative
  // scale.
  system->transform()->SetLocalScale(Vector3(std::max(scale, 0.1f)));
  ParticleMainModule& main = system->main;
  main.startLifetime = ParticleRange(1.f, 1.6f);
  main.startSpeed = ParticleRange(6.f, 11.f);
  main.startSize = ParticleRange(0.25f, 0.6f);
  main.gravityModifier = 1.6f;
  main.randomStartRotation = true;
  main.startAngularSpeed = ParticleRange(240.f, 720.f);
  system->shape.shapeType = ParticleShapeType::kCone;
  system->shape.radius = 0.4f;
  system->shape.angle = 70.f;
  system->sizeOverLifetime.enabled = true;
  // Chips keep full size for three quarters of their life and then shrink away: one that lives 1.6
  // s starts to shrink at 1.2 s. Shrinking also works with an opaque paint, which could not fade.
  system->sizeOverLifetime.size = FloatCurve({{0.f, 1.f}, {0.75f, 1.f}, {1.f, 0.f}});
  system->renderer.renderMode = ParticleRenderMode::kMesh;
  system->renderer.mesh = Meshes::Primitive(PrimitiveType::kBox);
  // A piece struck during its flash wears the white material at this moment, so its stored paint
  // is asked for; otherwise the chips would be white.
  system->material = HitFlash::PaintOf(*renderer);
  FxOneShot::Fire(system);
}

// Lights the struck piece first, whatever its distance, and then its neighbours in the same area.
// Without a body there is no area to search, and only the collider's own renderer flashes.
void ImpactFx::Flash(Vector3 point, const Collider* struck, float radius) {
  if (struck == nullptr)
    return;
  HitFlash* flash = HitFlash::Find();
  if (flash == nullptr)
    return;
  const Rigidbody* body = struck->attachedRigidbody();
  if (const auto* renderer = body != nullptr ? body->GetComponent<MeshRenderer>()
                                             : struck->GetComponent<MeshRenderer>())
    flash->Show(const_cast<MeshRenderer*>(renderer), kFlashSeconds);
  const BattleshipArea* area =
      body != nullptr ? body->GetComponentInParent<BattleshipArea>() : nullptr;
  if (area == nullptr)
    return;
  // Squared distances save the root. With a radius of 3 the reach is 9: a piece offset by (2, 2,
  // 0) gives 8 and flashes, one at (3, 1, 0) gives 10 and does not. Distance is taken to the
  // piece's position, not to its surface.
  const float reach = radius * radius;
  for (const Ref<Rigidbody>& rb : area->childRbs) {
    // Pieces that are not kinematic are already moved by physics and stay out of the flash; the
    // struck body was handled above.
    const Rigidbody* piece = rb.get();
    if (piece == nullptr || piece == body || !piece->isKinematic())
      continue;
    const Vector3 d = piece->transform()->position() - point;
    if (d.x * d.x + d.y * d.y + d.z * d.z > reach)
      continue;
    if (auto* renderer = piece->GetComponent<MeshRenderer>())
      flash->Show(renderer, kFlashSeconds);
  }
}

void ImpactFx::Splash(Vector3 point, float scale, bool underwater) {
  GameObject* root = GameObject::Create(underwater ? "bubble burst" : "splash");
  root->SetLayer(GameLayers::kParticle);
  // The turn of -90 degrees about X tips the cone's forward axis upwards, so the spray leaves the
  // water vertically.
  root->transform()->SetPositionAndRotation(point, Quaternion::Euler(-90.f, 0.f, 0.f));
  root->transform()->SetLocalScale(Vector3(std::max(scale, 0.1f)));
  // The root stays inactive until its parts are complete, so no system starts playing with half
  // its settings.
  root->SetActive(false);
  const Color white = Color::white();
  const Part spray{.name = "spray",
                   .count = 22,
                   .delay = 0.f,
                   .spread = 0.12f,
                   .lifetime = {0.7f, 1.2f},
                   .speed = {6.f, 12.f},
                   .size = {0.6f, 1.3f},
                   .start = Color::FromHex("#f4fbff"),
                   .overLife = Fade({{white, 0.f}, {Color::FromHex("#cfe8f5"), 1.f}},
                                    {{0.95f, 0.f}, {0.8f, 0.6f}, {0.f, 1.f}}),
                   .growth = FloatCurve::Linear(0.8f, 1.6f),
                   .gravity = 1.4f,
                   .shape = ParticleShapeType::kCone,
                   .radius = 0.5f,
                   .additive = false};
  // Slow and free of gravity, so the foam stays at the water line and spreads while the spray goes
  // up and falls. It starts 0.05 s later and fades in over the first 15% of its life.
  const Part foam{
      .name = "foam",
      .count = 12,
      .delay = 0.05f,
      .spread = 0.2f,
      .lifetime = {1.2f, 1.8f},
      .speed = {0.3f, 1.f},
      .size = {1.6f, 2.6f},
      .start = Color::FromHex("#ffffff"),
      .overLife = Fade({{white, 0.f}, {white, 1.f}}, {{0.f, 0.f}, {0.8f, 0.15f}, {0.f, 1.f}}),
      .growth = FloatCurve::Linear(0.7f, 2.f),
      .gravity = 0.f,
      .shape = ParticleShapeType::kCone,
      .radius = 1.2f,
      .additive = false};
  const Part bubbles{
      .name = "bubbles",
      .count = 16,
      .delay = 0.f,
      .spread = 0.2f,
      .lifetime = {0.9f, 1.6f},
      .speed = {1.f, 3.f},
      .size = {0.25f, 0.6f},
      .start = Color::FromHex("#e8f8ff"),
      .overLife = Fade({{white, 0.f}, {white, 1.f}}, {{0.9f, 0.f}, {0.7f, 0.7f}, {0.f, 1.f}}),
      .growth = FloatCurve::Linear(0.6f, 1.3f),
      .gravity = -0.3f,
      .shape = ParticleShapeType::kSphere,
      .radius = 0.8f,
      .additive = false};
  // One part has to go on the root in either case: the bubbles alone under water, otherwise the
  // spray with the foam as its child.
  if (underwater) {
    AddPart(root, bubbles, true);
  } else {
    AddPart(root, spray, true);
    AddPart(root, foam, false);
  }
  root->SetActive(true);
  // The delay must outlast the slowest part. The last foam particle starts at about 0.05 + 11 x
  // 0.0167 = 0.23 s and lives up to 1.8 s, which ends at 2.03 s.
  Object::Destroy(root, 2.2f);
}

}  // namespace salvo
