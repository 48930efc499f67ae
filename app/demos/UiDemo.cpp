/*
 * Builds an interface of panels, bars, icons and one button on a canvas, and animates it from a
 * single Hud component. Build adds Hud early and fills in its pointers as the widgets are created;
 * all must be set before Start and Update run, as neither checks them. Hud then writes fill
 * amounts, text and the button's colour every frame from the time and the pointer state, and
 * counts button events through listeners. In a headless run it plays a touch script, so the button
 * is exercised without a user.
 */
#include "app/demos/UiDemo.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiInput.h"

namespace salvo {
namespace {

// Pins the element's own anchor point to the same point of the parent: {1, 1} with {-40, -60} puts
// the top right corner 40 left of and 60 below the parent's.
RectTransform* Element(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform* rect = RectTransform::Create("element", parent);
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

// Can be called more than once for a rect, each call adding another Image; the dial relies on
// this.
Image* AddImage(RectTransform* rect, UiSprite sprite, Color color, Image::Type type) {
  Image* image = rect->gameObject()->AddComponent<Image>();
  image->sprite = UiAtlas::Get(sprite);
  image->color = color;
  image->type = type;
  return image;
}

Text* AddText(RectTransform* rect, std::string text, float size, TextAnchor alignment) {
  Text* label = rect->gameObject()->AddComponent<Text>();
  label->text = std::move(text);
  label->style = FontStyle::kBold;
  label->fontSize = size;
  label->alignment = alignment;
  label->outline = true;
  return label;
}

class Hud : public Component {
 public:
  Canvas* canvas = nullptr;
  Image* health = nullptr;
  Image* dial = nullptr;
  Text* money = nullptr;
  Image* buttonImage = nullptr;
  Button* button = nullptr;
  // Changed only by the button listeners and read by Report.
  int presses = 0, holds = 0, clicks = 0;

  void Start() override {
    // The listeners capture this, so Hud has to live as long as the button can fire. Here the
    // button sits under the canvas object that holds Hud.
    button->onPress.AddListener([this] { ++presses; });
    button->onHold.AddListener([this] { ++holds; });
    button->onClick.AddListener([this] { ++clicks; });
    // The button is 160 high and starts 220 above the bottom edge, so its centre is at y=300, and
    // at x=540 on a 1080 wide canvas. Both taps land there; the drag at y=1000 passes far above
    // it.
    if (Application::isHeadless()) {
      // Tap the button, hold it half a second, then drag across the middle of the screen.
      Input::Play(TouchScript()
                      .Tap(1.0, Vector2(540, 300))
                      .Tap(1.5, Vector2(540, 300), 0.5)
                      .Drag(2.5, Vector2(200, 1000), Vector2(880, 1000), 1.0));
    }
    InvokeRepeating("Report", &Hud::Report, 1.f, 1.f);
  }

  void Update() override {
    const float t = static_cast<float>(Time::time());
    // Swings over the full range from 1 to 0 and back in about 9 s, starting full.
    health->SetFillAmount(0.5f + 0.5f * std::cos(t * 0.7f));
    // Fills in 4 s and then jumps back to empty: t=5 gives 0.25.
    dial->SetFillAmount(std::fmod(t * 0.25f, 1.f));
    // The cast drops the fraction, so the count rises by 25 once per whole second: t=3.9 shows
    // 1075.
    money->text = std::to_string(1000 + 25 * static_cast<int>(t));
    // Darker only while the pointer is down and over this button; sliding off restores the normal
    // colour although the press goes on.
    buttonImage->color =
        Input::GetMouseButton(0) && UiInput::ButtonAt(Input::mousePosition()) == button
            ? Color(1.f, 0.75f, 0.1f)
            : Color(1.f, 0.85f, 0.2f);
  }

  void Report() {
    // A scratch list, used just to count the quads the canvas produces.
    std::vector<ScreenQuadDraw> quads;
    canvas->AddQuads(quads);
    std::printf(
        "ui demo: t=%.1f s, health %.2f, dial %.2f, button presses %d holds %d clicks %d, "
        "touches %d, %zu screen quads\n",
        Time::time(), health->fillAmount(), dial->fillAmount(), presses, holds, clicks,
        Input::touchCount(), quads.size());
  }
};

}  // namespace

void UiDemo::Build() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Camera>();

  // A gate ahead of the camera with its number above it.
  GameObject* gate = GameObject::Create("gate");
  gate->transform()->SetPosition(Vector3(0, 2.5f, 14));
  TextMesh* number = gate->AddComponent<TextMesh>();
  number->text = "+10";
  number->characterSize = 1.2f;
  number->color = Color(0.2f, 1.f, 0.3f);

  GameObject* canvasObject = GameObject::Create("canvas");
  Canvas* canvas = canvasObject->AddComponent<Canvas>();
  Transform* root = canvasObject->transform();
  Hud* hud = canvasObject->AddComponent<Hud>();
  hud->canvas = canvas;

  // Money counter, top left.
  RectTransform* moneyPanel = Element(root, {0, 1}, {40, -40}, {360, 120});
  AddImage(moneyPanel, UiSprite::kRoundedPanel, Color(0, 0, 0, 0.55f), Image::Type::kSliced);
  AddImage(Element(moneyPanel->transform(), {0, 0.5f}, {16, 0}, {96, 96}), UiSprite::kMoney,
           Color::white(), Image::Type::kSimple);
  // The label spans 116 to 336 of the 360 wide panel, clear of the icon, which ends at 112.
  hud->money = AddText(Element(moneyPanel->transform(), {1, 0.5f}, {-24, 0}, {220, 100}), "1000",
                       64, TextAnchor::kMiddleRight);

  // Health bar, top right: a dark track and its fill.
  RectTransform* bar = Element(root, {1, 1}, {-40, -60}, {520, 60});
  AddImage(bar, UiSprite::kRoundedPanel, Color(0.1f, 0.1f, 0.12f, 0.8f), Image::Type::kSliced);
  RectTransform* fill = RectTransform::Create("fill", bar->transform());
  fill->Stretch();
  // Leaves the fill 508 by 48 within the 520 by 60 bar.
  fill->sizeDelta = Vector2(-12, -12);
  // A fill crops its picture, so a plain colour fits it best.
  hud->health = fill->gameObject()->AddComponent<Image>();
  hud->health->color = Color(0.9f, 0.2f, 0.25f);
  hud->health->type = Image::Type::kFilled;
  // An offset of -80 and a width of 72 put the heart outside the bar, ending 8 before its left
  // edge.
  AddImage(Element(bar->transform(), {0, 0.5f}, {-80, 0}, {72, 72}), UiSprite::kHeart,
           Color::white(), Image::Type::kSimple);

  // Readiness dial, middle right.
  RectTransform* dialRect = Element(root, {1, 0.5f}, {-60, 0}, {200, 200});
  AddImage(dialRect, UiSprite::kCircle, Color(0, 0, 0, 0.5f), Image::Type::kSimple);
  // A second Image on the same rect as the dark disc, so the two line up exactly; Hud changes this
  // one alone.
  hud->dial = AddImage(dialRect, UiSprite::kCircle, Color(0.3f, 0.8f, 1.f), Image::Type::kFilled);
  hud->dial->fillMethod = Image::FillMethod::kRadial360;
  AddImage(Element(dialRect->transform(), {0.5f, 0.5f}, {0, 0}, {110, 110}), UiSprite::kMissile,
           Color::white(), Image::Type::kSimple);

  // The other icons along the left edge.
  const UiSprite icons[] = {UiSprite::kLock, UiSprite::kGear, UiSprite::kHand};
  // The icons land at 200, 0 and -200 from the middle of the edge.
  for (int i = 0; i < 3; ++i)
    AddImage(Element(root, {0, 0.5f}, {40, 200.f - 200.f * i}, {128, 128}), icons[i],
             Color::white(), Image::Type::kSimple);

  // The start button, bottom centre.
  RectTransform* start = Element(root, {0.5f, 0}, {0, 220}, {640, 160});
  hud->buttonImage =
      AddImage(start, UiSprite::kRoundedPanel, Color(1.f, 0.85f, 0.2f), Image::Type::kSliced);
  // Sits on the same object as the image, so the button and the picture Hud recolours share one
  // rect.
  hud->button = start->gameObject()->AddComponent<Button>();
  RectTransform* label = RectTransform::Create("label", start->transform());
  // Covers the whole button, so the centred text stays in the middle if the button's size changes.
  label->Stretch();
  AddText(label, "HOLD TO START", 72, TextAnchor::kMiddleCenter)->color = Color::white();
}

}  // namespace salvo
