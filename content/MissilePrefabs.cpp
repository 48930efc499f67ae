/*
 * Builds in code the object trees for missiles, explosions, the money icon and the player's
 * formation rig. Each builder returns the root of a fresh tree, while materials and the merged
 * missile and torpedo meshes are made once and shared. BuildFormation joins the pieces: it makes a
 * main missile and an inactive clone template, derives the clones' side offsets from the manager's
 * ring settings and hangs the count bubble with its speed lines above. It also stores the parts in
 * the player and its manager, so both can reach them afterwards. Many parts start inactive or
 * disabled and wait for game code to switch them on.
 */
#include "content/MissilePrefabs.h"

#include "content/ContentShapes.h"
#include "game/strike/ImpactFx.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/RotationConstraint.h"
#include "engine/anim/ScaleConstraint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiAtlas.h"
#include "game/run/FormationWake.h"
#include "game/run/MissileManager.h"
#include "game/run/PlayerManager.h"
#include "game/strike/Missile.h"

namespace salvo {

namespace {

// Materials are shared by every copy, so the 391 missiles draw as a few instanced batches.
struct Palette {
  // Indexed by gun level in Models. If kGunLevels grows, the entries without an initializer here
  // are default MaterialRefs, so add a material for each new level.
  MaterialRef body[MissilePrefabs::kGunLevels] = {
      ContentShapes::MakeMaterial("missile 0", "#eef1f4"),
      ContentShapes::MakeMaterial("missile 1", "#f0b429"),
      ContentShapes::MakeMaterial("missile 2", "#e4572e")};
  MaterialRef torpedo[MissilePrefabs::kGunLevels] = {
      ContentShapes::MakeMaterial("torpedo 0", "#59636e"),
      ContentShapes::MakeMaterial("torpedo 1", "#2f4f6b"),
      ContentShapes::MakeMaterial("torpedo 2", "#1c2a36")};
  MaterialRef enemy = ContentShapes::MakeMaterial("enemy missile glow", "#ff4b2b", Shading::kUnlit);
  MaterialRef counter = ContentShapes::MakeMaterial("counter disc", "#2a3442", Shading::kUnlit);
  MaterialRef rim = ContentShapes::MakeMaterial("counter rim", "#f4f6f8", Shading::kUnlit);
  // Additive shading adds this colour to what lies behind, so a dim grey gives faint lines and a
  // brighter one stronger lines.
  MaterialRef streak =
      ContentShapes::MakeMaterial("wake streak", Color(0.3f, 0.34f, 0.38f), Shading::kAdditive);
};

// The palette is made on the first call, not at program start, and the same materials are handed
// out from then on.
const Palette& Colours() {
  static const Palette palette;
  return palette;
}

// One mesh of primitive parts, built once per run's mesh library and found by name after.
MeshId Merged(const char* name, std::initializer_list<std::pair<PrimitiveType, Matrix4x4>> parts) {
  // The name alone decides what is found: a second part list under a name already in use gets the
  // first mesh back, so each shape needs its own name.
  if (const MeshId known = Meshes::Find(name); known != MeshId{})
    return known;
  // The meshes are finished before the next vector takes pointers to them. Filling both in one
  // loop would let a growing vector move its elements and leave the earlier pointers dangling.
  std::vector<Mesh> meshes;
  for (const auto& part : parts)
    meshes.push_back(Primitives::Create(part.first));
  std::vector<Mesh::Part> placed;
  // Walks the meshes in step with the part list; both loops keep the list's order, so mesh i
  // belongs to part i.
  std::size_t i = 0;
  for (const auto& part : parts)
    placed.push_back({&meshes[i++], part.second});
  return Meshes::Add(Mesh::Merge(placed), name);
}

// A missile along +z: body, nose and a tapering contrail behind it, all one mesh, so a
// formation of hundreds draws as one instanced batch with no trail to simulate.
MeshId MissileMesh() {
  // The primitives stand along y, so a quarter turn about x lays them along z; the opposite turn
  // points the contrail's tip backwards. With cylinder and cones one unit tall, the body spans z
  // -0.2 to 0.2, the nose 0.2 to 0.3 and the contrail -0.8 to -0.2, so they meet end to end.
  const Quaternion alongZ = Quaternion::Euler(90.f, 0.f, 0.f);
  const Quaternion backwards = Quaternion::Euler(-90.f, 0.f, 0.f);
  return Merged(
      "formation missile",
      {{PrimitiveType::kCylinder, Matrix::TRS(Vector3(0.f), alongZ, Vector3(0.055f, 0.4f, 0.055f))},
       {PrimitiveType::kCone,
        Matrix::TRS(Vector3(0.f, 0.f, 0.25f), alongZ, Vector3(0.055f, 0.1f, 0.055f))},
       {PrimitiveType::kCone,
        Matrix::TRS(Vector3(0.f, 0.f, -0.5f), backwards, Vector3(0.035f, 0.6f, 0.035f))}});
}

// A torpedo along +z with a short wake of bubbles behind it.
MeshId TorpedoMesh() {
  // A capsule is 2 units tall at scale 1, so 0.15 makes a body 0.3 long, from z -0.15 to 0.15. The
  // bubbles behind it shrink with distance.
  const Quaternion alongZ = Quaternion::Euler(90.f, 0.f, 0.f);
  return Merged(
      "formation torpedo",
      {{PrimitiveType::kCapsule, Matrix::TRS(Vector3(0.f), alongZ, Vector3(0.06f, 0.15f, 0.06f))},
       {PrimitiveType::kSphere,
        Matrix::TRS(Vector3(0.f, 0.01f, -0.28f), Quaternion::identity(), Vector3(0.03f))},
       {PrimitiveType::kSphere,
        Matrix::TRS(Vector3(0.01f, -0.01f, -0.4f), Quaternion::identity(), Vector3(0.022f))},
       {PrimitiveType::kSphere,
        Matrix::TRS(Vector3(-0.01f, 0.02f, -0.5f), Quaternion::identity(), Vector3(0.016f))}});
}

// Models per gun level, pointing along +z, growing a little with the level.
GameObject* Models(const char* name, Transform* parent, MeshId mesh, const MaterialRef* materials) {
  // `materials` must hold at least kGunLevels entries. The levels are children in order and share
  // one mesh; only material and scale differ: 1, 1.15 and 1.3.
  GameObject* root = GameObject::Create(name, parent);
  for (int level = 0; level < MissilePrefabs::kGunLevels; ++level) {
    GameObject* model = GameObject::Create("level " + std::to_string(level), root->transform());
    model->transform()->SetLocalScale(Vector3(1.f + 0.15f * static_cast<float>(level)));
    auto* renderer = model->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = materials[level];
    // Only level 0 starts shown, so switching on the group alone gives the lowest level.
    model->SetActive(level == 0);
  }
  return root;
}

GameObject* MissileModels(Transform* parent) {
  return Models("missiles", parent, MissileMesh(), Colours().body);
}

GameObject* TorpedoModels(Transform* parent) {
  return Models("torpedoes", parent, TorpedoMesh(), Colours().torpedo);
}

ParticleSystem* Trail(const char* name, Transform* parent, bool bubbles) {
  GameObject* object = GameObject::Create(name, parent);
  // The emitter sits behind the missile's middle and is turned half round, so its own forward
  // points back along the flight.
  object->transform()->SetLocalPosition(Vector3(0.f, 0.f, -0.16f));
  object->transform()->SetLocalEulerAngles(Vector3(0.f, 180.f, 0.f));
  auto* system = object->AddComponent<ParticleSystem>();
  system->main.startLifetime = bubbles ? ParticleRange(0.4f, 0.6f) : ParticleRange(0.25f, 0.35f);
  system->main.startSpeed = bubbles ? ParticleRange(0.2f, 0.6f) : ParticleRange(0.5f, 1.f);
  system->main.startSize = bubbles ? ParticleRange(0.03f, 0.06f) : ParticleRange(0.08f, 0.13f);
  system->main.startColor = bubbles ? Color::FromHex("#d8f4ffc0") : Color::FromHex("#f4f1ecb0");
  system->main.gravityModifier = bubbles ? -0.04f : 0.f;
  // Live particles are about rate times lifetime. At a tenth of the rate, bubbles reach at most 30
  // x 0.6 = 18, well under the cap; at the full rate they would want 180 and be cut off at 40.
  system->main.maxParticles = 40;
  // In world space the puffs stay where they were released and form a trail; in local space they
  // would travel along with the missile.
  system->main.simulationSpace = ParticleSimulationSpace::kWorld;
  // The formation takes a tenth of the rate.
  system->emission.rateOverTime = bubbles ? 300.f : 260.f;
  system->shape.shapeType = ParticleShapeType::kCone;
  system->shape.radius = 0.02f;
  system->shape.angle = 12.f;
  system->sizeOverLifetime.enabled = true;
  system->sizeOverLifetime.size = FloatCurve::Linear(0.6f, 1.6f);
  system->colorOverLifetime.enabled = true;
  system->colorOverLifetime.color = Gradient::Linear(Color::white(), Color(1.f, 1.f, 1.f, 0.f));
  object->SetActive(false);  // the formation switches on the trails of its mode
  return system;
}

// A single puff, added to `root` itself. `size` and `speed` are upper limits: 0.35 and 2.5 give
// particles of 0.21 to 0.35 at speeds of 1 to 2.5.
ParticleSystem* Burst(GameObject* root, const char* color, float size, int count, float speed) {
  auto* system = root->AddComponent<ParticleSystem>();
  // Longer than the longest particle life of 0.9 s, so the burst at time 0 has faded before the
  // duration ends.
  system->main.duration = 1.f;
  system->main.looping = false;
  system->main.startLifetime = ParticleRange(0.4f, 0.9f);
  system->main.startSpeed = ParticleRange(speed * 0.4f, speed);
  system->main.startSize = ParticleRange(size * 0.6f, size);
  system->main.startColor = Color::FromHex(color);
  system->main.simulationSpace = ParticleSimulationSpace::kWorld;
  // No steady stream: every particle comes from the one burst below.
  system->emission.rateOverTime = 0.f;
  system->emission.bursts = {
      ParticleBurst{.time = 0.f, .count = count, .cycleCount = 1, .repeatInterval = 0.01f}};
  system->shape.shapeType = ParticleShapeType::kSphere;
  system->shape.radius = size * 0.3f;
  system->sizeOverLifetime.enabled = true;
  system->sizeOverLifetime.size = FloatCurve::Linear(0.5f, 1.8f);
  system->colorOverLifetime.enabled = true;
  system->colorOverLifetime.color =
      Gradient::Linear(Color::FromHex("#fff3c0"), Color(0.25f, 0.22f, 0.2f, 0.f));
  return system;
}

// The count's height over the formation, metres.
constexpr float kCounterHeight = 1.35f;

// Speed lines under and beside the formation, in a fixed spread. They hang under the count,
// which the run shows and the strike hides, `below` metres down.
void BuildWake(Transform* counter, float below) {
  // `below` is measured from the count, not from the formation. FormationWake is added before the
  // loop because the streaks take their depth range from its nearZ and farZ.
  GameObject* root = GameObject::Create("wake", counter);
  root->transform()->SetLocalPosition(Vector3(0.f, -below, 0.f));
  auto* wake = root->AddComponent<FormationWake>();
  constexpr int kStreaks = 14;
  for (int i = 0; i < kStreaks; ++i) {
    // Runs from 0 for the first streak to 1 for the last.
    const float u = static_cast<float>(i) / static_cast<float>(kStreaks - 1);
    // Even streaks go left and odd ones right, each farther out than the one before: -0.3 for the
    // first, about 0.42 for the second, 1.8 for the last.
    const float side = (i % 2 == 0 ? -1.f : 1.f) * (0.3f + 1.5f * u);
    // The fraction left by fmod scatters the depths without a random generator, so the pattern is
    // the same each time. For i = 1, u is 1/13 and the streak starts 0.56 of the way from nearZ to
    // farZ; for i = 2 it wraps to 0.12.
    const float z = wake->nearZ + (wake->farZ - wake->nearZ) * std::fmod(u * 7.31f, 1.f);
    const float length = 1.2f + 1.6f * std::fmod(u * 3.7f, 1.f);
    GameObject* streak =
        ContentShapes::Primitive("streak", root->transform(), PrimitiveType::kBox, Colours().streak,
                                 Vector3(side, -0.25f * u, z), Vector3(0.04f, 0.01f, length));
    wake->streaks.emplace_back(streak->transform());
  }
}

}  // namespace

// Slot and missile are separate objects, so the missile can be hidden while its slot stays active.
// `params` need not be an object: that is checked before value(), which throws on other types, and
// a missing "trails" counts as false.
GameObject* MissilePrefabs::BuildClone(const nlohmann::json& params) {
  GameObject* slot = GameObject::Create("clone");
  auto* parent = slot->AddComponent<MissileParent>();
  GameObject* model = GameObject::Create("missile", slot->transform());
  auto* missile = model->AddComponent<Missile>();
  missile->missileModeObject = MissileModels(model->transform());
  missile->torpedoeModeObject = TorpedoModels(model->transform());
  // Both constraints are switched on here but get no source yet.
  missile->rotationConstraint = model->AddComponent<RotationConstraint>();
  missile->rotationConstraint->constraintActive = true;
  missile->scaleConstraint = model->AddComponent<ScaleConstraint>();
  missile->scaleConstraint->constraintActive = true;
  auto* trail = model->AddComponent<TrailRenderer>();
  trail->widthMultiplier = 0.035f;
  trail->minVertexDistance = 0.15f;
  trail->widthCurve = FloatCurve::Linear(1.f, 0.f);
  trail->colorGradient = Gradient::Linear(Color::FromHex("#fffbe8c0"), Color(1.f, 1.f, 1.f, 0.f));
  trail->SetEnabled(false);  // the strike shows and lengthens it
  // Both fields point to the same renderer, so a change through one shows through the other.
  missile->missileTrail = trail;
  missile->trail = trail;
  auto* collider = model->AddComponent<CapsuleCollider>();
  collider->SetIsTrigger(true);
  collider->SetEnabled(false);  // on only while a strike missile flies
  missile->_collider = collider;
  model->SetActive(false);  // shown while its slot is open
  parent->missile = missile;
  // The main missile trails smoke or bubbles; the clones' contrails are in their mesh.
  if (params.is_object() && params.value("trails", false)) {
    // The trails hang under the slot, not the model, so hiding the model doesn't hide them; each
    // has its own active flag.
    parent->missileParticles.emplace_back(Trail("smoke", slot->transform(), false));
    parent->torpedoeParticles.emplace_back(Trail("bubbles", slot->transform(), true));
  }
  return slot;
}

// Missile, torpedo and glow all start hidden, so whoever takes a copy must switch on what it
// needs. Only the groups are off: level 0 inside each is still active and appears with its group.
GameObject* MissilePrefabs::BuildFlying(const nlohmann::json&) {
  GameObject* root = GameObject::Create("flying missile");
  MissileModels(root->transform())->SetActive(false);
  TorpedoModels(root->transform())->SetActive(false);
  // The ship's missiles glow red.
  GameObject* mark =
      ContentShapes::Primitive("enemy", root->transform(), PrimitiveType::kSphere, Colours().enemy,
                               Vector3(0.f, 0.f, -0.1f), Vector3(0.16f));
  mark->SetActive(false);
  // Doubles everything beneath, so the glow of 0.16 ends up 0.32 across.
  root->transform()->SetLocalScale(Vector3(2.f));
  return root;
}

GameObject* MissilePrefabs::BuildSmallExplosion(const nlohmann::json&) {
  GameObject* root = GameObject::Create("small explosion");
  Burst(root, "#ffb347", 0.35f, 60, 2.5f);
  return root;
}

GameObject* MissilePrefabs::BuildBigExplosion(const nlohmann::json&) {
  GameObject* root = GameObject::Create("big explosion");
  ImpactFx::BuildExplosion(root, false);
  return root;
}

// Differs from the plain big explosion only in the flag, which selects the pale variant.
GameObject* MissilePrefabs::BuildBigExplosionWhite(const nlohmann::json&) {
  GameObject* root = GameObject::Create("big explosion white");
  ImpactFx::BuildExplosion(root, true);
  return root;
}

GameObject* MissilePrefabs::BuildMoneyIcon(const nlohmann::json&) {
  GameObject* root = GameObject::Create("money icon");
  auto* rect = root->AddComponent<RectTransform>();
  // With both anchors on one point the icon doesn't stretch with its parent, and sizeDelta is its
  // full size, 72 by 72.
  rect->anchorMin = rect->anchorMax = Vector2(0.f);
  rect->sizeDelta = Vector2(72.f);
  root->AddComponent<Image>()->sprite = UiAtlas::Get(UiSprite::kMoney);
  return root;
}

// Fills in fields of `player` and of the new MissileManager as it goes. The returned holder is the
// parent of the formation and the count; the manager itself is reached through
// player->missileManager.
GameObject* MissilePrefabs::BuildFormation(PlayerManager* player) {
  // Made before its two siblings, so it is the first child as long as the player has none yet.
  Transform* holder = GameObject::Create("formation holder", player->transform())->transform();
  // This and the scale reference are siblings of the holder, so moving or scaling the holder
  // doesn't affect them.
  player->missileRotater = GameObject::Create("missileRotater", player->transform())->transform();
  player->nativeScaleRefTransform =
      GameObject::Create("nativeScaleRef", player->transform())->transform();

  GameObject* formationObject = GameObject::Create("MissileManager", holder);
  formationObject->SetTag("Player");
  // The gates' partner: a kinematic box as wide as the open rings, scaled with them.
  formationObject->AddComponent<Rigidbody>()->SetIsKinematic(true);
  formationObject->AddComponent<BoxCollider>()->SetSize(Vector3(1.4f, 1.4f, 0.6f));
  auto* formation = formationObject->AddComponent<MissileManager>();
  player->missileManager = formation;

  // Only the main missile asks for "trails"; the template below is made without them, so its
  // copies carry no particle systems.
  GameObject* main = Prefabs::Instantiate(
      PrefabRef{"missile/clone",
                std::make_shared<const nlohmann::json>(nlohmann::json{{"trails", true}})},
      formationObject->transform());
  main->SetName("mainMissile");
  formation->mainMissile = main->GetComponent<MissileParent>();
  // Without a parent the template is no part of the formation, and being inactive it is not drawn.
  GameObject* templ = Prefabs::Instantiate("missile/clone", nullptr);
  templ->SetName("clone template");
  templ->SetActive(false);
  formation->spawnedObject = templ;

  // Each clone's x at the steering limit: the rings squeeze towards the centre line.
  float arc = formation->arcAngle;
  // Ring settings come from the manager's fields as they are now; changing them later doesn't
  // update the list built here. Entries run ring by ring from the inside: 6 in the first ring and
  // 6 more per layer would put the second ring at indices 6 to 17.
  int count = formation->initialSyringeCount;
  float radius = formation->distanceIncreasePerLayer;
  for (int k = 1; k <= formation->totalLayerCount; ++k) {
    for (int j = 0; j < count; ++j) {
      const float x = radius * std::cos(arc * Mathf::kDeg2Rad) / 15.f;
      // The last value keeps the sign of x, so left and right mirror each other: x of 0.8 gives
      // 0.28 and -0.8 gives -0.28.
      formation->missilePositions.push_back({true, x, x * kSqueeze});
      // The angle advances after use, so the first clone sits at arcAngle. It isn't reset between
      // rings, and the step shrinks with k: a startAngle of 60 steps by 60 degrees in ring 1 and
      // 30 in ring 2.
      arc += formation->startAngle / static_cast<float>(k);
    }
    radius += formation->distanceIncreasePerLayer;
    count += formation->syringeIncreasePerLayer;
  }

  // The count hangs under the holder beside the formation object, so scaling the formation doesn't
  // scale the text.
  GameObject* counter = GameObject::Create("missileUI", holder);
  counter->transform()->SetLocalPosition(Vector3(0.f, kCounterHeight, 0.f));
  auto* text = counter->AddComponent<TextMesh>();
  text->characterSize = 0.55f;
  text->maxWidth = 1.f;  // three digits at full size; more shrink to fit the bubble
  text->color = Color::white();
  // A speech bubble: a dark pill with a white rim and a tail pointing at the formation.
  Transform* bubble = counter->transform();
  // The disc's scale is the pill's size (x its width); the capsule inside lies along x.
  auto pill = [bubble](const char* name, const MaterialRef& material, Vector3 size, float z) {
    // Two objects are needed because an object's scale applies before its own rotation. The inner
    // capsule is made 1 long and turned onto x; the outer scale then stretches it along the
    // bubble's width.
    Transform* shape = GameObject::Create(name, bubble)->transform();
    shape->SetLocalPosition(Vector3(0.f, 0.f, z));
    shape->SetLocalScale(size);
    ContentShapes::Primitive("pill", shape, PrimitiveType::kCapsule, material, Vector3(0.f),
                             Vector3(1.f, 0.5f, 1.f), Vector3(0.f, 0.f, 90.f));
  };
  // The rim is 0.1 wider and 0.08 taller than the disc and sits deeper in z, so from behind the
  // formation it shows as an even border with the text in front.
  pill("disc", Colours().counter, Vector3(1.2f, 0.46f, 0.04f), 0.05f);
  pill("rim", Colours().rim, Vector3(1.3f, 0.54f, 0.04f), 0.08f);
  // Turned over so the tip points down. Its base, at about y -0.22, overlaps the rim's lower edge
  // at -0.27, which leaves no gap between them.
  ContentShapes::Primitive("tail", bubble, PrimitiveType::kCone, Colours().rim,
                           Vector3(0.f, -0.31f, 0.08f), Vector3(0.2f, 0.18f, 0.04f),
                           Vector3(180.f, 0.f, 0.f));
  counter->SetActive(false);  // shown when the run starts
  formation->missileUI = counter;
  formation->missileCountTxt = text;

  // The count is 1.35 above the holder, so 2.05 below the count puts the streaks 0.7 under the
  // holder's origin. Using the same constant keeps them there if the count's height changes.
  BuildWake(counter->transform(), kCounterHeight + 0.7f);

  player->scaleMin2 = 1.f;
  player->scaleMax2 = 2.5f;  // a lone missile is drawn bigger
  player->scaleMin3 = 1.f;
  player->scaleMax3 = 2.f;
  return holder->gameObject();
}

}  // namespace salvo
