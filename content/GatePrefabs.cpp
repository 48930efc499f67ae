#include "content/GatePrefabs.h"

#include "content/ContentShapes.h"

#include <cmath>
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

// Made on the first call and then shared by the posts, bars and division signs of all gates, so a
// change to it shows on all of them.
MaterialRef Frame() {
  static const MaterialRef frame = ContentShapes::MakeMaterial("gate frame", "#f4f6f8");
  return frame;
}

MaterialRef Glow() {
  static const MaterialRef glow =
      ContentShapes::MakeMaterial("gate pulse", Color(0.9f, 0.95f, 1.f), Shading::kAdditive);
  return glow;
}

// Returned by value, so each renderer gets a material of its own and can take its own texture.
Material Blended(const char* name) {
  Material material;
  material.name = name;
  material.shading = Shading::kAlphaBlend;
  return material;
}

// Thickness of the frame's bars, metres.
constexpr float kBar = 0.14f;
// The outline's copies: dark offsets behind the label, diagonally round it.
constexpr float kOutline = 0.045f;
constexpr int kOutlineCopies = 4;

TextMesh* Label(const char* name, Transform* parent, Vector3 position, float size,
                GateBase::TextOutline* outline = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(position);
  auto* text = object->AddComponent<TextMesh>();
  text->characterSize = size;
  text->color = Color::white();
  text->sortingOrder = 3;  // over the panel, its sheen and its outline
  if (outline != nullptr) {
    outline->label = text;
    for (int i = 0; i < kOutlineCopies; ++i) {
      const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / kOutlineCopies;
      GameObject* copy = GameObject::Create("outline", parent);
      copy->transform()->SetLocalPosition(
          position + Vector3(std::cos(angle) * kOutline, std::sin(angle) * kOutline, 0.005f));
      auto* dark = copy->AddComponent<TextMesh>();
      dark->characterSize = size;
      dark->color = Color::FromHex("#1b2430e0");
      dark->sortingOrder = 2;
      outline->copies.emplace_back(dark);
    }
  }
  return text;
}

// Four bars round a panel `width` by `height`, centred on the parent's origin.
void Bars(Transform* parent, const MaterialRef& material, float width, float height, float bar) {
  const float half = width * 0.5f, top = height * 0.5f;
  for (float side : {-1.f, 1.f}) {
    ContentShapes::Primitive("post", parent, PrimitiveType::kBox, material,
                             Vector3(side * half, 0.f, 0.f), Vector3(bar, height + bar, bar));
    ContentShapes::Primitive("bar", parent, PrimitiveType::kBox, material,
                             Vector3(0.f, side * top, 0.f), Vector3(width + bar, bar, bar));
  }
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
  Bars(t, Frame(), GatePrefabs::kWidth, GatePrefabs::kHeight, kBar);
  GameObject* panelObject = GameObject::Create("panel", t);
  panel = panelObject->AddComponent<SpriteRenderer>();
  panel->size = Vector2(GatePrefabs::kWidth, GatePrefabs::kHeight);
  panel->SetMaterial(Blended("gate panel"));
  // The glass's sheen: a pale band across its upper part.
  GameObject* sheenObject = GameObject::Create("sheen", t);
  sheenObject->transform()->SetLocalPosition(Vector3(0.f, GatePrefabs::kHeight * 0.3f, -0.01f));
  auto* sheen = sheenObject->AddComponent<SpriteRenderer>();
  sheen->size = Vector2(GatePrefabs::kWidth - kBar, GatePrefabs::kHeight * 0.22f);
  sheen->color = Color(1.f, 1.f, 1.f, 0.22f);
  sheen->sortingOrder = 1;
  sheen->SetMaterial(Blended("gate sheen"));
  return gate;
}

// The glow left behind when the gate is taken: a bright frame that swells and goes.
void AddPulse(GateBase* gate) {
  GameObject* pulse = GameObject::Create("pulse", gate->transform());
  Bars(pulse->transform(), Glow(), GatePrefabs::kWidth + 0.1f, GatePrefabs::kHeight + 0.1f,
       kBar * 1.6f);
  pulse->SetActive(false);
  gate->pulse = pulse->transform();
}

template <class T>
T* AddGate(GameObject* gate) {
  auto* box = gate->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(Vector3(GatePrefabs::kWidth, GatePrefabs::kHeight, 0.4f));
  T* component = gate->AddComponent<T>();
  component->gateCollider = box;
  AddPulse(component);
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
    gate->goldAmountTxt = Label("gold", t, front + Vector3(0.f, 0.15f, 0.f), 1.2f,
                                &gate->textOutlines.emplace_back());
    gate->goldAmountTxt->color = Color::FromHex("#fff6c8");
    gate->goldAmountTxt->maxWidth = GatePrefabs::kWidth - 3.f * kBar;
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
    gate->upgradeImage->sortingOrder = 3;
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
  // Only the label that shows gets an outline: division writes its number beside the sign.
  const bool division = data.kind == GateKind::kDivision;
  gate->amountTxt =
      Label("amount", t, front, 1.4f, division ? nullptr : &gate->textOutlines.emplace_back());
  gate->amountTxt->maxWidth = GatePrefabs::kWidth - 3.f * kBar;  // "+100" shrinks to fit
  gate->divisionTxt = Label("division", t, front + Vector3(0.4f, 0.f, 0.f), 1.4f,
                            division ? &gate->textOutlines.emplace_back() : nullptr);
  gate->divisionTxt->maxWidth = GatePrefabs::kWidth * 0.5f;
  // The division sign: a bar between two dots, left of the number.
  GameObject* sign = GameObject::Create("divisionSign", t);
  sign->transform()->SetLocalPosition(front + Vector3(-0.55f, 0.f, 0.f));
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
