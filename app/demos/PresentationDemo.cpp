/*
 * Adds effects, a world-space number and a screen canvas to the scene RenderDemo builds, which
 * also supplies the camera. Build creates the objects once; after that, the code here that runs
 * each frame is Circler and FillPulse, both computed from Time::time() instead of from accumulated
 * steps. FillPulse draws nothing itself: it drives an Image that AddCanvas hands to it, and that
 * pointer must be set before its first Update.
 */
#include "app/demos/PresentationDemo.h"

#include <cmath>
#include <memory>

#include "app/demos/RenderDemo.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Fx.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiAtlas.h"

namespace salvo {
namespace {

// Flies its object in a horizontal circle so its trail draws an arc.
class Circler : public Component {
 public:
  Vector3 centre{0.f};
  float radius = 8.f;
  float degreesPerSecond = 90.f;
  void Update() override {
    // The angle comes from absolute time, so no error builds up between frames. At 90 degrees per
    // second a lap takes 4 s: the offset from the centre is (8, 0, 0) at t=0 and (0, 0, 8) at t=1.
    const float a = static_cast<float>(Time::time()) * degreesPerSecond * Mathf::kDeg2Rad;
    transform()->SetPosition(centre + Vector3(std::cos(a) * radius, 0.f, std::sin(a) * radius));
  }
};

// Counts the fill bar down and up again.
class FillPulse : public Component {
 public:
  Image* image = nullptr;
  void Update() override {
    // The cosine keeps the amount between 0.3 and 0.9, starting at 0.9 and returning there about
    // every 6.3 s.
    image->SetFillAmount(0.6f + 0.3f * std::cos(static_cast<float>(Time::time())));
  }
};

MaterialRef ParticleMaterial(Shading shading) {
  auto material = std::make_shared<Material>();
  material->shading = shading;
  material->texture = Fx::particleTexture();
  return material;
}

void AddExplosion() {
  auto* fx = GameObject::Create("explosion")->AddComponent<ParticleSystem>();
  fx->transform()->SetPosition(Vector3(1.f, 4.f, 2.f));
  fx->main.duration = 1.f;
  fx->main.startLifetime = {0.8f, 1.4f};
  fx->main.startSpeed = {2.f, 6.f};
  fx->main.startSize = {0.6f, 1.4f};
  fx->main.startColor = Color(1.f, 0.55f, 0.15f, 0.45f);
  fx->main.gravityModifier = -0.2f;
  // With the steady rate at zero, the particles come from the burst list alone.
  fx->emission.rateOverTime = 0.f;
  fx->emission.bursts = {{0.f, 60, 0, 1.f}};
  fx->shape.shapeType = ParticleShapeType::kSphere;
  fx->shape.radius = 0.4f;
  fx->material = ParticleMaterial(Shading::kAdditive);
}

void AddMissileWithTrail() {
  GameObject* missile = GameObject::Create("missile");
  auto* circler = missile->AddComponent<Circler>();
  circler->centre = Vector3(0.f, 7.f, 4.f);
  auto* trail = missile->AddComponent<TrailRenderer>();
  // In 1.2 s Circler covers 108 degrees, under a third of the lap, so the trail's head stays clear
  // of its tail.
  trail->time = 1.2f;
  trail->widthMultiplier = 0.5f;
  auto material = std::make_shared<Material>();
  material->shading = Shading::kAlphaBlend;
  material->color = Color(1.f, 1.f, 1.f, 0.85f);
  trail->material = material;
}

void AddGateNumber() {
  GameObject* gate = GameObject::Create("gate number");
  gate->transform()->SetPosition(Vector3(-2.f, 8.f, 10.f));
  TextMesh* number = gate->AddComponent<TextMesh>();
  number->text = "x2";
  number->characterSize = 2.f;
  number->color = Color(0.2f, 1.f, 0.3f);
}

// Both anchors and the pivot share one point, so sizeDelta is the plain size and the position is
// an offset between matching corners: {0, 1} with {40, -40} puts the top left corner 40 right of
// and 40 below the parent's.
RectTransform* Element(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform* rect = RectTransform::Create("element", parent);
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

void AddCanvas() {
  GameObject* canvasObject = GameObject::Create("canvas");
  canvasObject->AddComponent<Canvas>();
  Transform* root = canvasObject->transform();

  // Money: an icon and its count, top left.
  Image* coin = Element(root, {0, 1}, {40, -40}, {110, 110})->gameObject()->AddComponent<Image>();
  coin->sprite = UiAtlas::Get(UiSprite::kMoney);
  Text* money = Element(root, {0, 1}, {170, -50}, {300, 100})->gameObject()->AddComponent<Text>();
  money->text = "1250";
  money->fontSize = 72;
  money->style = FontStyle::kBold;
  money->outline = true;
  money->alignment = TextAnchor::kMiddleLeft;

  // Missiles left: a bar along the bottom.
  RectTransform* track = Element(root, {0.5f, 0}, {0, 160}, {800, 70});
  Image* back = track->gameObject()->AddComponent<Image>();
  back->color = Color(0.05f, 0.08f, 0.12f, 0.7f);
  RectTransform* fillRect = RectTransform::Create("fill", track->transform());
  fillRect->Stretch();
  // On stretched anchors sizeDelta is relative to the parent: the fill is 786 by 56 inside the 800
  // by 70 track.
  fillRect->sizeDelta = Vector2(-14, -14);
  Image* fill = fillRect->gameObject()->AddComponent<Image>();
  fill->color = Color(1.f, 0.8f, 0.2f);
  fill->type = Image::Type::kFilled;
  canvasObject->AddComponent<FillPulse>()->image = fill;
}

}  // namespace

void PresentationDemo::Build() {
  RenderDemo::Build();
  AddExplosion();
  AddMissileWithTrail();
  AddGateNumber();
  AddCanvas();
}

}  // namespace salvo
