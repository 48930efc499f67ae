#include "content/ShipPrefabs.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/ContentShapes.h"
#include "content/ShipDesign.h"
#include "engine/anim/RotationConstraint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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
#include "game/ships/Battleship.h"
#include "game/ships/BattleshipArea.h"
#include "game/ships/BattleshipFire.h"
#include "game/ships/BattleshipSaver.h"
#include "game/ships/KinematicSetter.h"
#include "game/ships/SavePiece.h"
#include "game/ships/ShipGroupConnectivity.h"
#include "game/ships/ShipPieceColliderScaler.h"
#include "game/strike/EndGamer.h"
#include "game/strike/_3DButton.h"
#include "game/strike/_3DButtonListener.h"

namespace salvo {

namespace {
using nlohmann::json;
using Paint = ShipDesign::Paint;

// Volleys each class takes before it is destroyed, with an ungraded gun.
constexpr int kMaxDamage[] = {6, 10, 14, 20};
// Width of a ship's outline, screen pixels.
constexpr float kOutlineWidth = 6.f;
// The neighbour graph's trigger copies, as a share of their fragment.
constexpr float kTriggerCopyScale = 1.1f;
// Where the volleys of the ship's return fire meet the player's: towards the player.
const Vector3 kFireMeet(22.f, 6.f, 0.f);
// The strike look's focus height over the water and the box it roams in, metres.
constexpr float kFocusHeight = 3.f;
const Vector3 kLookBounds(80.f, 40.f, 260.f);
// Depth and extent of the seabed under the target, metres.
constexpr float kSeabedDepth = 14.f;
const Vector3 kSeabedSize(160.f, 2.f, 320.f);
// A broken hull section goes this far under its waterline over kSinkTime seconds, pitching
// and rolling by the angles (degrees).
constexpr float kSinkBelow = 12.f;
constexpr float kSinkTime = 6.f;
constexpr float kSinkPitch = 14.f;
constexpr float kSinkRoll = 9.f;

MaterialRef Paintwork(Paint paint) {
  static const MaterialRef materials[] = {
      ContentShapes::MakeMaterial("hull", "#6b7480"),
      ContentShapes::MakeMaterial("deck", "#4c535c"),
      ContentShapes::MakeMaterial("waterline", "#8a2c2c"),
      ContentShapes::MakeMaterial("superstructure", "#b3bbc4"),
      ContentShapes::MakeMaterial("turret", "#5d6670"),
      ContentShapes::MakeMaterial("funnel", "#3a3f46"),
      ContentShapes::MakeMaterial("mast", "#c9ced6"),
  };
  return materials[static_cast<int>(paint)];
}

ShipClass ParseClass(const std::string& name) {
  for (ShipClass c :
       {ShipClass::kPatrolBoat, ShipClass::kDestroyer, ShipClass::kCruiser, ShipClass::kCarrier})
    if (name == ShipDesign::Name(c))
      return c;
  return ShipClass::kDestroyer;  // the loader refuses unknown classes
}

void AddFragment(const ShipDesign::Fragment& f, Transform* area, ShipPieceColliderScaler* scaler) {
  GameObject* piece = GameObject::Create("piece " + std::to_string(f.id), area);
  piece->SetTag("ShipPiece");
  piece->SetLayer(GameLayers::kShipPiece);
  piece->transform()->SetLocalPosition(f.center);
  piece->transform()->SetLocalScale(f.size);
  auto* renderer = piece->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Primitive(PrimitiveType::kBox);
  renderer->material = Paintwork(f.paint);
  piece->AddComponent<BoxCollider>();
  auto* body = piece->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);  // frozen until it breaks off
  piece->AddComponent<ShipGroupConnectivity>();
  auto* saved = piece->AddComponent<SavePiece>();
  saved->templateID = f.id;
  saved->rb = body;
  // A slightly larger trigger copy meets the touching fragments: the neighbour graph.
  scaler->TryAddScaleTriggerCollider(body);
}

// The hull breaks as whole sections that sink under a list; what stands on it falls apart.
// Hundreds of loose hull boxes would cost the frame more than the picture gains.
void SetSinking(BattleshipArea* area, const ShipDesign::Area& a, const ShipDesign& design) {
  const bool bow = a.name == "bow", stern = a.name == "stern";
  if (!bow && !stern && a.name != "midship" && a.name != "flight deck")
    return;
  area->sinkShipNoPhysic = true;
  area->sinkRelativeValue = -(design.draught * 2.f + kSinkBelow);
  area->sinkTime = kSinkTime;
  area->sinkEase = Ease::kInQuad;
  area->sinkRotate = true;
  area->locRotateSink = Vector3(bow ? -kSinkPitch : stern ? kSinkPitch : 0.f, 0.f, kSinkRoll);
}

ParticleSystem* AreaFire(Transform* area, const ShipDesign::Area& a) {
  GameObject* object = GameObject::Create("fire", area);
  object->SetLayer(GameLayers::kParticle);
  object->transform()->SetLocalPosition(a.center + Vector3(0.f, a.size.y * 0.5f, 0.f));
  object->transform()->SetLocalEulerAngles(Vector3(-90.f, 0.f, 0.f));  // flames go up
  auto* fire = object->AddComponent<ParticleSystem>();
  fire->main.playOnAwake = false;
  fire->main.startLifetime = ParticleRange(0.6f, 1.2f);
  fire->main.startSpeed = ParticleRange(1.5f, 3.f);
  fire->main.startSize = ParticleRange(0.8f, 1.6f);
  fire->main.startColor = Color::FromHex("#ff8a1f");
  fire->main.simulationSpace = ParticleSimulationSpace::kWorld;
  fire->main.maxParticles = 60;
  fire->emission.rateOverTime = 40.f;
  fire->shape.radius = std::min(a.size.x, a.size.z) * 0.3f;
  fire->shape.angle = 15.f;
  fire->colorOverLifetime.enabled = true;
  fire->colorOverLifetime.color =
      Gradient::Linear(Color::FromHex("#ffd27a"), Color(0.15f, 0.15f, 0.15f, 0.f));
  fire->sizeOverLifetime.enabled = true;
  fire->sizeOverLifetime.size = FloatCurve::Linear(0.8f, 2.2f);
  return fire;
}

void AddHealthBar(Battleship* ship, const ShipDesign& design) {
  GameObject* bar = GameObject::Create("health", ship->transform());
  bar->transform()->SetLocalPosition(Vector3(0.f, design.draught * 2.f + 6.f, 0.f));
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
  bar->SetActive(false);  // shown once the ship is hit
}

void AddReturnFire(Battleship* ship, const ShipDesign& design, Transform* meet) {
  auto* fire = ship->gameObject()->AddComponent<BattleshipFire>();
  fire->battleshipReachTime = 0.8f;
  fire->collisionTransform = meet;
  for (float z : {-0.25f, 0.25f}) {
    GameObject* launcher = GameObject::Create("launcher", ship->transform());
    launcher->transform()->SetLocalPosition(Vector3(0.f, design.draught, z * design.length));
    fire->missileOutPosTransforms.emplace_back(launcher->transform());
  }
}

Battleship* BuildShip(ShipClass shipClass, Transform* parent, Vector3 at, float yaw,
                      Transform* meet) {
  const ShipDesign design = ShipDesign::Make(shipClass);
  GameObject* root = GameObject::Create(design.name, parent);
  root->transform()->SetLocalPosition(at);
  root->transform()->SetLocalEulerAngles(Vector3(0.f, yaw, 0.f));
  auto* ship = root->AddComponent<Battleship>();
  // Its fragments meet their neighbours before the saver's load completes.
  root->AddComponent<BattleshipSaver>();
  ship->maxDamageCount = kMaxDamage[static_cast<int>(shipClass)];
  std::vector<Transform*> areas;
  for (const ShipDesign::Area& a : design.areas) {
    GameObject* areaObject = GameObject::Create("area " + a.name, root->transform());
    SetSinking(areaObject->AddComponent<BattleshipArea>(), a, design);
    areas.push_back(areaObject->transform());
    // The button that takes the crosshair's presses over this part.
    GameObject* button = GameObject::Create("button", areaObject->transform());
    button->SetLayer(GameLayers::k3DButton);
    button->transform()->SetLocalPosition(a.center);
    auto* box = button->AddComponent<BoxCollider>();
    box->SetSize(a.size * 1.05f);
    box->SetIsTrigger(true);
    button->AddComponent<_3DButton>();
    AreaFire(areaObject->transform(), a);
  }
  auto* scaler = root->AddComponent<ShipPieceColliderScaler>();
  scaler->battleship = ship;
  scaler->triggerColliderScale = kTriggerCopyScale;
  for (const ShipDesign::Fragment& f : design.fragments)
    AddFragment(f, areas[static_cast<std::size_t>(f.area)], scaler);
  for (Transform* area : areas)
    area->gameObject()->GetComponent<BattleshipArea>()->Author();
  AddHealthBar(ship, design);
  if (shipClass != ShipClass::kPatrolBoat)
    AddReturnFire(ship, design, meet);
  // Shown while the ship can be struck: one silhouette around its fragments only (the weak
  // point markers stay out).
  auto* outline = root->AddComponent<Outline>();
  outline->layerMask = 1u << GameLayers::kShipPiece;
  outline->outlineWidth = kOutlineWidth;
  outline->outlineColor = Color::FromHex("#ffd23f");
  ship->shipOutline = outline;
  ship->Author();
  return ship;
}
}  // namespace

GameObject* ShipPrefabs::BuildTarget(const json& params) {
  GameObject* root = GameObject::Create(params["name"].get<std::string>());
  auto* listener = root->AddComponent<_3DButtonListener>();
  root->AddComponent<EndGamer>();
  // The seabed under the target, out of sight: falling fragments freeze on it.
  GameObject* seabed = GameObject::Create("seabed", root->transform());
  seabed->transform()->SetLocalPosition(Vector3(0.f, -kSeabedDepth, 0.f));
  seabed->AddComponent<BoxCollider>()->SetSize(kSeabedSize);
  seabed->AddComponent<KinematicSetter>();
  GameObject* meet = GameObject::Create("fireMeet", root->transform());
  meet->transform()->SetLocalPosition(kFireMeet);
  for (const json& entry : params["ships"]) {
    const json& at = entry["at"];
    BuildShip(ParseClass(entry["class"].get<std::string>()), root->transform(),
              Vector3(at[0].get<float>(), 0.f, at[1].get<float>()), entry.value("yaw", 0.f),
              meet->transform());
  }
  listener->CollectTargets();

  // The strike look aims at the first ship and may roam over the whole group.
  auto* look = root->AddComponent<_3DCameraPoser>();
  GameObject* focus = GameObject::Create("focus", root->transform());
  const json& first = params["ships"][0]["at"];
  focus->transform()->SetLocalPosition(
      Vector3(first[0].get<float>(), kFocusHeight, first[1].get<float>()));
  look->focus = focus->transform();
  GameObject* bounds = GameObject::Create("poseBounds", root->transform());
  auto* box = bounds->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(kLookBounds);
  look->PoseBoundsCollider = box;
  return root;
}

}  // namespace salvo
