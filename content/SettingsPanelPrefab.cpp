#include "content/SettingsPanelPrefab.h"

#include <string>

#include "content/UiText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "game/ui/SettingsPanel.h"

namespace salvo {

namespace {

// Fills both the card and, made translucent, the disc behind the gear.
constexpr const char* kCard = "#1f2a36";
constexpr const char* kOn = "#29bf12";
constexpr const char* kOff = "#5b6b78";
constexpr const char* kClose = "#3a86ff";

// Sizes in canvas units of the 1080x1920 reference.
constexpr float kCardWidth = 940.f;
constexpr float kCardHeight = 1000.f;
// The card sits below the shared background's "SETTINGS" header (0.8 of the height), which
// titles it; the card has no title of its own.
constexpr float kCardCentre = 0.42f;
constexpr float kRowHeight = 230.f;
constexpr float kSwitchWidth = 300.f;
constexpr float kSwitchHeight = 150.f;

// Adds the image to the rect's own object. The rounded panel is drawn sliced so that its corners
// keep their shape at any size; other sprites are scaled whole. The image is returned so that
// callers can adjust alpha or touch handling.
Image* Panel(RectTransform* rect, const char* color, UiSprite sprite = UiSprite::kRoundedPanel) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->sprite = UiAtlas::Get(sprite);
  image->type = sprite == UiSprite::kRoundedPanel ? Image::Type::kSliced : Image::Type::kSimple;
  image->color = Color::FromHex(color);
  return image;
}

Text* Caption(Transform* parent, const std::string& caption, float fontSize,
              TextAnchor alignment = TextAnchor::kMiddleCenter) {
  RectTransform* rect = RectTransform::Create("text", parent);
  // Filling the parent makes the alignment work against the parent's edges, which is what puts a
  // row's name at its left.
  rect->Stretch();
  return UiText::Bold(rect, caption, fontSize, Color::white(), alignment);
}

// A rounded button with a caption; `onClick` runs with the panel.
GameObject* PanelButton(const char* name, Transform* parent, Vector2 size, Vector2 position,
                        const char* color, const char* caption, SettingsPanel* panel,
                        void (*onClick)(SettingsPanel*)) {
  RectTransform* rect = RectTransform::Create(name, parent, Vector2(0.5f), size, position);
  Panel(rect, color);
  Caption(rect->transform(), caption, 64.f);
  // The listener outlives this call, so it captures the reference and the function pointer by
  // value. The reference is tested at each press, and a press without a panel does nothing.
  Ref<SettingsPanel> ref(panel);
  rect->gameObject()->AddComponent<Button>()->onClick.AddListener([ref, onClick] {
    if (ref)
      onClick(ref.get());
  });
  return rect->gameObject();
}

// Member pointers let one BuildRow fill different fields of the panel, and the actions are plain
// function pointers, so the lambdas in the table must not capture anything.
struct SwitchRow {
  const char* label;
  Ref<GameObject> SettingsPanel::*onButton;
  Ref<GameObject> SettingsPanel::*offButton;
  void (*turnOn)(SettingsPanel*);
  void (*turnOff)(SettingsPanel*);
};

const SwitchRow kRows[] = {
    {.label = "VIBRATION",
     .onButton = &SettingsPanel::vibrationOnButton,
     .offButton = &SettingsPanel::vibrationOffButton,
     .turnOn = [](SettingsPanel* p) { p->SetVibration(true); },
     .turnOff = [](SettingsPanel* p) { p->SetVibration(false); }},
    {.label = "SOUND",
     .onButton = &SettingsPanel::soundOnButton,
     .offButton = &SettingsPanel::soundOffButton,
     .turnOn = [](SettingsPanel* p) { p->SetSound(true); },
     .turnOff = [](SettingsPanel* p) { p->SetSound(false); }},
    {.label = "MUSIC",
     .onButton = &SettingsPanel::musicOnButton,
     .offButton = &SettingsPanel::musicOffButton,
     .turnOn = [](SettingsPanel* p) { p->SetMusic(true); },
     .turnOff = [](SettingsPanel* p) { p->SetMusic(false); }},
};

// One row: its name on the left, the switch on the right. While the setting is on the
// switch reads ON (its press turns it off); while off it reads OFF.
void BuildRow(const SwitchRow& row, int index, Transform* card, SettingsPanel* panel) {
  const float y = 330.f - kRowHeight * static_cast<float>(index);
  RectTransform* label = RectTransform::Create(row.label, card, Vector2(0.5f),
                                               Vector2(520.f, kRowHeight), Vector2(-170.f, y));
  Caption(label->transform(), row.label, 64.f, TextAnchor::kMiddleLeft);
  const Vector2 size(kSwitchWidth, kSwitchHeight);
  const Vector2 position(265.f, y);
  panel->*row.offButton = Ref<GameObject>(
      PanelButton("offButton", card, size, position, kOn, "ON", panel, row.turnOff));
  panel->*row.onButton = Ref<GameObject>(
      PanelButton("onButton", card, size, position, kOff, "OFF", panel, row.turnOn));
}

}  // namespace

SettingsPanel* SettingsPanelPrefab::Build(Transform* canvas) {
  RectTransform* root = RectTransform::Create("SettingsPanel", canvas);
  root->Stretch();
  root->bleed = true;  // the dimmed backing covers the whole window
  root->gameObject()->SetActive(false);
  auto* panel = root->gameObject()->AddComponent<SettingsPanel>();
  SettingsPanel::SetInstance(panel);
  // The dimmed screen catches every touch, so nothing behind the panel reacts to it. The
  // background panel under it already dims the scene and carries the "SETTINGS" header, so
  // this layer only darkens a little more and the header stays readable.
  root->gameObject()->AddComponent<Image>()->color = Color(0.f, 0.f, 0.f, 0.25f);

  RectTransform* card = RectTransform::Create("card", root->transform(), Vector2(0.5f, kCardCentre),
                                              Vector2(kCardWidth, kCardHeight));
  Panel(card, kCard);
  for (int i = 0; i < 3; ++i)
    BuildRow(kRows[i], i, card->transform(), panel);
  PanelButton("closeButton", card->transform(), Vector2(560.f, 160.f), Vector2(0.f, -360.f), kClose,
              "CLOSE", panel, [](SettingsPanel* p) { p->gameObject()->SetActive(false); });

  // The gear sits on a dark disc so it reads over a bright sky as well as over the sea.
  RectTransform* gear = RectTransform::Create("settingsButton", canvas, Vector2(0.f, 1.f),
                                              Vector2(150.f, 150.f), Vector2(115.f, -115.f));
  Panel(gear, kCard, UiSprite::kCircle)->color.a = 0.8f;
  RectTransform* icon =
      RectTransform::Create("gear", gear->transform(), Vector2(0.5f), Vector2(110.f, 110.f));
  Panel(icon, "#ffffff", UiSprite::kGear)->raycastTarget = false;
  Ref<SettingsPanel> ref(panel);
  gear->gameObject()->AddComponent<Button>()->onClick.AddListener([ref] {
    if (ref)
      ref->gameObject()->SetActive(true);
  });
  return panel;
}

}  // namespace salvo
