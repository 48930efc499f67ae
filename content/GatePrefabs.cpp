#include "content/GatePrefabs.h"

#include "content/ContentShapes.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/spline/SplineComputer.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiAtlas.h"
#include "game/run/Gate.h"
#include "game/run/GoldGate.h"
#include "game/run/UpgradeGate.h"

namespace salvo {

namespace {

MaterialRef Frame() {
  static const MaterialRef frame = ContentShapes::MakeMaterial("gate frame", "#f4f6f8");
  return frame;
}

Material Blended(const char* name) {
  Material material;
  material.name = name;
  material.shading = Shading::kAlphaBlend;
  return material;
}

TextMesh* Label(const char* name, Transform* parent, Vector3 position, float size) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(position);
  auto* text = object->AddComponent<TextMesh>();
  text->characterSize = size;
  text->color = Color::white();
  text->sortingOrder = 1;  // over the panel
  return text;
}

// Whether the gate slides: only arithmetic gates have a slide.
bool Slides(const GateData& data) {
  return data.moving && ChangesCount(data.kind);
}

// Where a gate stands in its pair (`side` -1 left, +1 right). A sliding gate's slide runs
// from its local x0 to -x0 under a holder, so the holder's place and x0 keep it on its side.
struct Place {
  float holder = 0.f;  // the holder's x in the pair (none for a standing gate)
  float x = 0.f;       // the gate's x in its holder, or in the pair when it stands
};
Place PlaceOf(const GateData& self, const GateData& partner, float side) {
  const float rest = side * GatePrefabs::kSide;
  if (!Slides(self))
    return {0.f, rest};
  if (Slides(partner))  // both slide the same way at once: the gap between them stays
    return {rest, GatePrefabs::kSlide};
  // Alone: from its place outwards and back, never nearer the partner than standing.
  return {rest + side * GatePrefabs::kSlide, -side * GatePrefabs::kSlide};
}

// The gate object with its trigger, frame and panel; the panel's colour is the gate's.
GameObject* Shell(Transform* pair, float side, const Place& place, SpriteRenderer*& panel) {
  Transform* parent = pair;
  if (place.holder != 0.f) {
    parent = GameObject::Create("slide", pair)->transform();
    parent->SetLocalPosition(Vector3(place.holder, 0.f, 0.f));
  }
  GameObject* gate = GameObject::Create(side < 0.f ? "left gate" : "right gate", parent);
  gate->transform()->SetLocalPosition(Vector3(place.x, 0.f, 0.f));
  // The panel and what is written on it sort as one, so the writing always draws over it.
  gate->AddComponent<SortingGroup>();
  Transform* t = gate->transform();
  const float half = GatePrefabs::kWidth * 0.5f, top = GatePrefabs::kHeight * 0.5f;
  ContentShapes::Primitive("post", t, PrimitiveType::kBox, Frame(), Vector3(-half, 0.f, 0.f),
                           Vector3(0.08f, GatePrefabs::kHeight, 0.08f));
  ContentShapes::Primitive("post", t, PrimitiveType::kBox, Frame(), Vector3(half, 0.f, 0.f),
                           Vector3(0.08f, GatePrefabs::kHeight, 0.08f));
  ContentShapes::Primitive("bar", t, PrimitiveType::kBox, Frame(), Vector3(0.f, top, 0.f),
                           Vector3(GatePrefabs::kWidth + 0.08f, 0.08f, 0.08f));
  GameObject* panelObject = GameObject::Create("panel", t);
  panel = panelObject->AddComponent<SpriteRenderer>();
  panel->size = Vector2(GatePrefabs::kWidth, GatePrefabs::kHeight);
  panel->SetMaterial(Blended("gate panel"));
  return gate;
}

template <class T>
T* AddGate(GameObject* gate) {
  auto* box = gate->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(Vector3(GatePrefabs::kWidth, GatePrefabs::kHeight, 0.4f));
  T* component = gate->AddComponent<T>();
  component->gateCollider = box;
  return component;
}

GateBase* BuildGate(const GateData& data, const GateData& partner, Transform* pair, float side) {
  const int amount = data.amount;
  SpriteRenderer* panel = nullptr;
  GameObject* object = Shell(pair, side, PlaceOf(data, partner, side), panel);
  Transform* t = object->transform();
  const Vector3 front(0.f, 0.f, -0.06f);
  if (data.kind == GateKind::kGold) {
    panel->color = Color::FromHex("#f5b301c8");
    auto* gate = AddGate<GoldGate>(object);
    gate->goldAmount = amount;
    gate->goldAmountTxt = Label("gold", t, front + Vector3(0.f, 0.15f, 0.f), 0.95f);
    gate->goldAmountTxt->color = Color::FromHex("#fff6c8");
    Label("caption", t, front + Vector3(0.f, -0.7f, 0.f), 0.35f)->text = "GOLD";
    gate->goldGivePos = t;
    return gate;
  }
  if (data.kind == GateKind::kUpgrade) {
    panel->color = Color::FromHex("#2f8bffc8");
    auto* gate = AddGate<UpgradeGate>(object);
    gate->upgradeLevelAmount = amount;
    Label("caption", t, front + Vector3(0.f, -0.65f, 0.f), 0.38f)->text = "GUN UP";
    GameObject* image = GameObject::Create("upgradeImage", t);
    image->transform()->SetLocalPosition(front + Vector3(0.f, 0.25f, 0.f));
    gate->upgradeImage = image->AddComponent<SpriteRenderer>();
    gate->upgradeImage->size = Vector2(1.1f);
    gate->upgradeImage->sortingOrder = 1;
    const Sprite missile = UiAtlas::Get(UiSprite::kMissile);
    gate->upgradeImage->SetMaterial(Blended("gate picture"));
    gate->upgradeImage->material.texture = missile.texture;
    gate->upgradeImage->uvMin = missile.uvMin;
    gate->upgradeImage->uvMax = missile.uvMax;
    return gate;
  }
  auto* gate = AddGate<Gate>(object);
  switch (data.kind) {
    case GateKind::kSubtraction:
      gate->gateType = GateType::subtraction;
      break;
    case GateKind::kMultiply:
      gate->gateType = GateType::multiply;
      break;
    case GateKind::kDivision:
      gate->gateType = GateType::division;
      break;
    default:
      gate->gateType = GateType::addition;
      break;
  }
  gate->amount = amount;
  gate->isAnimating = Slides(data);
  gate->gateRenderer = panel;
  gate->amountTxt = Label("amount", t, front, 1.05f);
  gate->divisionTxt = Label("division", t, front + Vector3(0.35f, 0.f, 0.f), 1.05f);
  // The division sign: a bar between two dots, left of the number.
  GameObject* sign = GameObject::Create("divisionSign", t);
  sign->transform()->SetLocalPosition(front + Vector3(-0.45f, 0.f, 0.f));
  ContentShapes::Primitive("bar", sign->transform(), PrimitiveType::kBox, Frame(), Vector3(0.f),
                           Vector3(0.5f, 0.09f, 0.02f));
  ContentShapes::Primitive("dot", sign->transform(), PrimitiveType::kBox, Frame(),
                           Vector3(0.f, 0.2f, 0.f), Vector3(0.12f, 0.12f, 0.02f));
  ContentShapes::Primitive("dot", sign->transform(), PrimitiveType::kBox, Frame(),
                           Vector3(0.f, -0.2f, 0.f), Vector3(0.12f, 0.12f, 0.02f));
  gate->divisionObject = sign;
  return gate;
}
}  // namespace

void GatePrefabs::BuildGates(const std::vector<GatePair>& gates, const SplineComputer& path,
                             Transform* parent) {
  const double length = path.length();
  if (length <= 0.0)
    return;
  int index = 0;
  for (const GatePair& pairData : gates) {
    const SplineSample sample = path.Evaluate(pairData.at / length);
    GameObject* pair = GameObject::Create("gates " + std::to_string(index++), parent);
    // The panels' centre at the formation's height on the path.
    pair->transform()->SetPositionAndRotation(sample.position, sample.rotation());
    GateBase* left = BuildGate(pairData.left, pairData.right, pair->transform(), -1.f);
    GateBase* right = BuildGate(pairData.right, pairData.left, pair->transform(), 1.f);
    left->otherGate = right;
    right->otherGate = left;
  }
}

}  // namespace salvo
