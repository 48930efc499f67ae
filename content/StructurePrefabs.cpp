#include "content/StructurePrefabs.h"

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "content/ContentShapes.h"
#include "content/FlameDef.h"
#include "content/FragmentLayout.h"
#include "engine/anim/RotationConstraint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/DebrisEmitter.h"
#include "engine/fx/DustEmitter.h"
#include "engine/fx/Fx.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/Outline.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/_3DCameraPoser.h"
#include "game/core/GameLayers.h"
#include "game/services/UnderwaterParticle.h"
#include "game/ships/Battleship.h"
#include "game/ships/BattleshipArea.h"
#include "game/ships/BattleshipFire.h"
#include "game/ships/BattleshipFractureParticle.h"
#include "game/ships/BattleshipSaver.h"
#include "game/ships/KinematicSetter.h"
#include "game/ships/SavePiece.h"
#include "game/ships/SavePieceAdder.h"
#include "game/ships/ShipGroupConnectivity.h"
#include "game/ships/ShipPieceColliderScaler.h"
#include "game/strike/EndGamer.h"
#include "game/strike/_3DButton.h"
#include "game/strike/_3DButtonListener.h"

namespace salvo {

namespace {
// A fragment's solid collider, as a share of its box: fragments tile a structure without gaps,
// and full-size colliders would press on every neighbour. A loose fragment wedged among
// intact ones then rests on what is below it instead of touching all around.
constexpr float kSolidShare = 0.96f;
// The neighbour graph's trigger copies, as a share of their fragment's solid collider: a
// tenth larger than the fragment's box, so they reach well into the touching fragments.
constexpr float kTriggerCopyScale = 1.1f / kSolidShare;
// Width of a structure's outline, screen pixels.
constexpr float kOutlineWidth = 6.f;
// Target buttons are a little larger than their area.
constexpr float kButtonScale = 1.05f;

void AddFragment(const FragmentLayout::Fragment& f, int id, Transform* area,
                 ShipPieceColliderScaler* scaler,
                 std::span<const FragmentDressing::Part> dressing) {
  GameObject* piece = GameObject::Create("piece " + std::to_string(f.id), area);
  piece->SetTag("ShipPiece");
  piece->SetLayer(GameLayers::kShipPiece);
  piece->transform()->SetLocalPosition(f.center - area->localPosition());
  piece->transform()->SetLocalScale(f.size);
  auto* renderer = piece->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Primitive(PrimitiveType::kBox);
  renderer->material = ContentShapes::Paint(f.paint);  // shared: instanced
  piece->AddComponent<BoxCollider>()->SetSize(Vector3(kSolidShare));
  auto* body = piece->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);  // frozen until it breaks off
  piece->AddComponent<ShipGroupConnectivity>();
  // Its stable id in the target's record of broken fragments.
  auto* saved = piece->AddComponent<SavePiece>();
  saved->templateID = id;
  saved->rb = body;
  // A slightly larger trigger copy meets the touching fragments: the neighbour graph.
  scaler->TryAddScaleTriggerCollider(body);
  FragmentDressing::Dress(piece->transform(), f.center, dressing);
}

ParticleSystem* AddFlames(GameObject* object, const FlameDef& d, float radius, bool playOnAwake) {
  object->SetLayer(GameLayers::kParticle);
  return d.AddTo(object, radius, playOnAwake);
}

ParticleSystem* AddFlamesChild(Transform* parent, const FlameDef& d, float radius,
                               bool playOnAwake) {
  return AddFlames(GameObject::Create(d.name, parent), d, radius, playOnAwake);
}

// The designer's rates: the area thins every effect to a tenth when it starts.
const FlameDef kFire{.name = "fire",
                     .lifetimeMin = 0.6f,
                     .lifetimeMax = 1.2f,
                     .speedMin = 1.5f,
                     .speedMax = 3.f,
                     .sizeMin = 0.8f,
                     .sizeMax = 1.6f,
                     .color = "#ffb347",
                     .fadeTo = Color(0.15f, 0.15f, 0.15f, 0.f),
                     .rate = 40.f,
                     .maxParticles = 60,
                     .gravity = 0.f,
                     .sizeGrowth = 2.2f};
const FlameDef kSmoke{.name = "smoke",
                      .lifetimeMin = 2.f,
                      .lifetimeMax = 3.5f,
                      .speedMin = 1.f,
                      .speedMax = 2.f,
                      .sizeMin = 1.6f,
                      .sizeMax = 2.6f,
                      .color = "#3a3a3a",
                      .fadeTo = Color(0.55f, 0.55f, 0.55f, 0.f),
                      .rate = 30.f,
                      .maxParticles = 60,
                      .gravity = -0.05f,
                      .sizeGrowth = 3.5f};
const FlameDef kSparks{.name = "sparks",
                       .lifetimeMin = 0.4f,
                       .lifetimeMax = 0.8f,
                       .speedMin = 3.f,
                       .speedMax = 6.f,
                       .sizeMin = 0.15f,
                       .sizeMax = 0.3f,
                       .color = "#fff2a8",
                       .fadeTo = Color(1.f, 0.4f, 0.1f, 0.f),
                       .rate = 20.f,
                       .maxParticles = 30,
                       .gravity = 0.4f,
                       .sizeGrowth = 0.4f};
const FlameDef kEmbers{.name = "embers",
                       .lifetimeMin = 0.8f,
                       .lifetimeMax = 1.6f,
                       .speedMin = 0.3f,
                       .speedMax = 0.8f,
                       .sizeMin = 0.4f,
                       .sizeMax = 0.7f,
                       .color = "#ff5a1f",
                       .fadeTo = Color(0.4f, 0.05f, 0.f, 0.f),
                       .rate = 15.f,
                       .maxParticles = 20,
                       .gravity = 0.f,
                       .sizeGrowth = 0.5f};
// Under water the fire burns low along the struck face, its smoke a dark murk and a stream
// of bubbles that both rise.
const FlameDef kUnderwaterFire{.name = "underwater",
                               .lifetimeMin = 0.5f,
                               .lifetimeMax = 1.f,
                               .speedMin = 0.6f,
                               .speedMax = 1.4f,
                               .sizeMin = 2.4f,
                               .sizeMax = 3.8f,
                               .color = "#ffb04a",
                               .fadeTo = Color(0.9f, 0.25f, 0.05f, 0.f),
                               .rate = 40.f,
                               .maxParticles = 50,
                               .gravity = 0.f,
                               .sizeGrowth = 1.6f};
const FlameDef kUnderwaterSmoke{.name = "murk",
                                .lifetimeMin = 2.5f,
                                .lifetimeMax = 4.f,
                                .speedMin = 0.3f,
                                .speedMax = 0.8f,
                                .sizeMin = 4.f,
                                .sizeMax = 6.f,
                                .color = "#1a2024",
                                .fadeTo = Color(0.25f, 0.32f, 0.35f, 0.f),
                                .rate = 30.f,
                                .maxParticles = 60,
                                .gravity = -0.08f,
                                .sizeGrowth = 3.f};
const FlameDef kBubbles{.name = "bubbles",
                        .lifetimeMin = 1.5f,
                        .lifetimeMax = 2.5f,
                        .speedMin = 0.5f,
                        .speedMax = 1.2f,
                        .sizeMin = 0.15f,
                        .sizeMax = 0.35f,
                        .color = "#d8f4ff",
                        .fadeTo = Color(0.85f, 0.95f, 1.f, 0.f),
                        .rate = 60.f,
                        .maxParticles = 60,
                        .gravity = -0.25f,
                        .sizeGrowth = 1.4f};

// Fire and smoke for a hit on the area: the effect's own flames, smoke, sparks and embers,
// and as its fourth child (BattleshipArea::kUnderwaterChild) the underwater variant that
// underwater missions show instead, switched on when a hit or a restored record places it.
void AddAreaFire(Transform* area, const FragmentLayout::Area& a) {
  GameObject* object = GameObject::Create("fire", area);
  object->transform()->SetLocalPosition(Vector3(0.f, a.size.y * 0.5f, 0.f));
  object->transform()->SetLocalEulerAngles(Vector3(-90.f, 0.f, 0.f));  // flames go up
  const float radius = std::min(a.size.x, a.size.z) * 0.3f;
  AddFlames(object, kFire, radius, false);
  for (const FlameDef* part : {&kSmoke, &kSparks, &kEmbers})
    AddFlamesChild(object->transform(), *part, radius, false);
  // Inactive before its components come: the variant wakes (and faces the struck surface)
  // when a hit first switches it on.
  GameObject* variant = GameObject::Create(kUnderwaterFire.name, object->transform());
  variant->SetActive(false);
  AddFlames(variant, kUnderwaterFire, radius * 0.6f, true);
  auto* facing = variant->AddComponent<UnderwaterParticle>();
  facing->particleObjects.emplace_back(variant);
  for (const FlameDef* part : {&kUnderwaterSmoke, &kBubbles})
    facing->particleObjects.emplace_back(
        AddFlamesChild(variant->transform(), *part, radius * 0.6f, true)->gameObject());
}

void AddArea(const FragmentLayout::Area& a, const StructureDef& def, Transform* root,
             std::vector<Transform*>& areas) {
  // At its own centre: hits go to the nearest area, and a sinking area turns about it.
  GameObject* areaObject = GameObject::Create("area " + a.name, root);
  areaObject->transform()->SetLocalPosition(a.center);
  auto* area = areaObject->AddComponent<BattleshipArea>();
  const auto named = def.sinkingAreas.find(a.name);
  if (def.sinkDepth > 0.f && (def.sinkingAreas.empty() || named != def.sinkingAreas.end())) {
    area->sinkShipNoPhysic = true;
    area->sinkRelativeValue = -def.sinkDepth;
    area->sinkTime = def.sinkTime;
    area->sinkEase = def.sinkEase;
    area->sinkRotate = true;
    if (named != def.sinkingAreas.end())
      area->locRotateSink = named->second;
    else
      area->locRotateSink = areas.size() % 2 == 0 ? def.sinkTilt : -def.sinkTilt;
  }
  areas.push_back(areaObject->transform());
  // The button that takes the crosshair's presses over this part.
  GameObject* button = GameObject::Create("button", areaObject->transform());
  button->SetLayer(GameLayers::k3DButton);
  button->transform()->SetLocalPosition(Vector3(0.f));
  auto* box = button->AddComponent<BoxCollider>();
  box->SetSize(a.size * kButtonScale);
  box->SetIsTrigger(true);
  button->AddComponent<_3DButton>();
  AddAreaFire(areaObject->transform(), a);
}

void AddHealthBar(Battleship* ship, float height) {
  GameObject* bar = GameObject::Create("health", ship->transform());
  bar->transform()->SetLocalPosition(Vector3(0.f, height, 0.f));
  ship->healthParent = bar->AddComponent<RotationConstraint>();
  GameObject* back = GameObject::Create("back", bar->transform());
  auto* backSprite = back->AddComponent<SpriteRenderer>();
  backSprite->size = Vector2(6.f, 0.8f);
  backSprite->color = Color::FromHex("#1b2330c0");
  GameObject* fill = GameObject::Create("fill", bar->transform());
  fill->transform()->SetLocalPosition(Vector3(0.f, 0.f, -0.02f));
  auto* fillSprite = fill->AddComponent<SpriteRenderer>();
  fillSprite->size = Vector2(5.8f, 0.6f);
  fillSprite->color = Color::FromHex("#e8383b");
  ship->healthFill = fillSprite;
  bar->SetActive(false);  // shown once the structure is hit
}

void AddReturnFire(Battleship* ship, const StructureDef& def) {
  auto* fire = ship->gameObject()->AddComponent<BattleshipFire>();
  fire->battleshipReachTime = 0.8f;
  fire->collisionTransform = def.fireMeet;
  for (const Vector3& at : def.launchers) {
    GameObject* launcher = GameObject::Create("launcher", ship->transform());
    launcher->transform()->SetLocalPosition(at);
    fire->missileOutPosTransforms.emplace_back(launcher->transform());
  }
}
}  // namespace

// What the steps of one structure's build share.
struct StructurePrefabs::Building {
  FragmentLayout layout;
  StructureDef def;
  Battleship* ship = nullptr;
  ShipPieceColliderScaler* scaler = nullptr;
  std::vector<Transform*> areas;
  std::vector<std::vector<FragmentDressing::Part>> dressing;  // by fragment
  int firstId = 0;
  bool deferCopies = false;  // staged: the trigger copies are switched on after it wakes
};

Battleship* StructurePrefabs::Build(const FragmentLayout& layout, const StructureDef& def,
                                    Transform* parent, Vector3 at, float yaw) {
  auto building = std::make_shared<Building>();
  for (StagedBuild::Step& step :
       Steps(layout, def, parent, at, yaw, static_cast<int>(layout.fragments.size()), building))
    step.run();
  return building->ship;
}

std::vector<StagedBuild::Step> StructurePrefabs::Steps(const FragmentLayout& layout,
                                                       const StructureDef& def, Transform* parent,
                                                       Vector3 at, float yaw,
                                                       int fragmentsPerStep) {
  return Steps(layout, def, parent, at, yaw, fragmentsPerStep, std::make_shared<Building>());
}

std::vector<StagedBuild::Step> StructurePrefabs::Steps(const FragmentLayout& layout,
                                                       const StructureDef& def, Transform* parent,
                                                       Vector3 at, float yaw, int fragmentsPerStep,
                                                       std::shared_ptr<Building> building) {
  building->layout = layout;
  building->def = def;
  building->dressing.resize(layout.fragments.size());
  for (const FragmentDressing::Part& part : def.dressing)
    if (part.fragment >= 0 && part.fragment < static_cast<int>(layout.fragments.size()))
      building->dressing[static_cast<std::size_t>(part.fragment)].push_back(part);
  building->def.dressing.clear();
  building->deferCopies = StagedBuild::Staging() && !ShipGroupConnectivity::useTriggerEvents;
  std::vector<StagedBuild::Step> steps;
  steps.push_back(
      {[building, parent, at, yaw] {
         Building& b = *building;
         GameObject* root = GameObject::Create(b.layout.name, parent);
         root->transform()->SetLocalPosition(at);
         root->transform()->SetLocalEulerAngles(Vector3(0.f, yaw, 0.f));
         b.ship = root->AddComponent<Battleship>();
         // Its fragments meet their neighbours before the saver's load completes.
         root->AddComponent<BattleshipSaver>();
         b.ship->maxDamageCount = b.def.maxDamageCount;
         for (const FragmentLayout::Area& a : b.layout.areas)
           AddArea(a, b.def, root->transform(), b.areas);
         b.scaler = root->AddComponent<ShipPieceColliderScaler>();
         b.scaler->battleship = b.ship;
         b.scaler->triggerColliderScale = kTriggerCopyScale;
         b.scaler->deferTriggerCopies = b.deferCopies;
         // Fragment ids go on across the target's structures in build order, so
         // every fragment of a target has its own.
         b.firstId =
             parent != nullptr
                 ? static_cast<int>(
                       parent->gameObject()->GetComponentsInChildren<SavePiece>(true).size())
                 : 0;
       },
       1});
  const int count = static_cast<int>(layout.fragments.size());
  const int share = std::max(1, fragmentsPerStep);
  for (int first = 0; first < count; first += share) {
    const int last = std::min(count, first + share);
    steps.push_back({[building, first, last] {
                       Building& b = *building;
                       for (int i = first; i < last; ++i) {
                         const FragmentLayout::Fragment& f =
                             b.layout.fragments[static_cast<std::size_t>(i)];
                         AddFragment(f, b.firstId + f.id, b.areas[static_cast<std::size_t>(f.area)],
                                     b.scaler, b.dressing[static_cast<std::size_t>(i)]);
                       }
                     },
                     last - first});
  }
  steps.push_back({[building] { Finish(*building); }, 1});
  return steps;
}

void StructurePrefabs::Finish(Building& b) {
  GameObject* root = b.ship->gameObject();
  Battleship* ship = b.ship;
  for (Transform* area : b.areas)
    area->gameObject()->GetComponent<BattleshipArea>()->Author();
  // Fragments broken off through the first area throw chips and dust.
  root->AddComponent<DebrisEmitter>();
  root->AddComponent<DustEmitter>();
  root->AddComponent<BattleshipFractureParticle>()->Author();
  root->AddComponent<SavePieceAdder>()->Author();
  root->GetComponent<BattleshipSaver>()->Author();
  AddHealthBar(ship, b.def.healthBarHeight);
  if (!b.def.launchers.empty())
    AddReturnFire(ship, b.def);
  // Shown while the structure can be struck: one silhouette around its fragments only (the
  // weak point markers stay out).
  auto* outline = root->AddComponent<Outline>();
  outline->layerMask = 1u << GameLayers::kShipPiece;
  outline->outlineWidth = kOutlineWidth;
  outline->outlineColor = Color::FromHex("#ffd23f");
  ship->shipOutline = outline;
  ship->Author();
}

GameObject* StructurePrefabs::BeginTarget(const std::string& name, const std::string& header) {
  GameObject* root = GameObject::Create(name);
  root->AddComponent<_3DButtonListener>()->endGameHeader = header;
  root->AddComponent<EndGamer>();
  return root;
}

void StructurePrefabs::AddGround(GameObject* target, const std::string& name, float top,
                                 Vector3 size) {
  GameObject* ground = GameObject::Create(name, target->transform());
  ground->transform()->SetLocalPosition(Vector3(0.f, top - size.y * 0.5f, 0.f));
  ground->AddComponent<BoxCollider>()->SetSize(size);
  ground->AddComponent<KinematicSetter>();
}

void StructurePrefabs::FinishTarget(GameObject* target, Vector3 focus, Vector3 bounds) {
  target->GetComponent<_3DButtonListener>()->CollectTargets();
  auto* look = target->AddComponent<_3DCameraPoser>();
  GameObject* focusObject = GameObject::Create("focus", target->transform());
  focusObject->transform()->SetLocalPosition(focus);
  look->focus = focusObject->transform();
  GameObject* boundsObject = GameObject::Create("poseBounds", target->transform());
  auto* box = boundsObject->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(bounds);
  look->PoseBoundsCollider = box;
}

}  // namespace salvo
