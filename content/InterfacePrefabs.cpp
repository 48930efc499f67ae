#include "content/InterfacePrefabs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/UiText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiTexture.h"
#include "game/run/PlayerManager.h"
#include "game/strike/Crosshair.h"
#include "game/ui/AnimativeElement.h"
#include "game/ui/BreathScale.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/CountUpText.h"
#include "game/ui/GeneralBackgroundPanel.h"
#include "game/ui/MapButton.h"
#include "game/ui/MapPanel.h"

namespace salvo {

namespace {
// Colours of the interface: dark navy panels, gold money, green and red actions.
constexpr Color kPanel{0.08f, 0.11f, 0.2f, 0.92f};
constexpr Color kDim{0.02f, 0.03f, 0.08f, 0.72f};
constexpr Color kGold{1.f, 0.8f, 0.18f, 1.f};
constexpr Color kGreen{0.22f, 0.72f, 0.32f, 1.f};
constexpr Color kRed{0.86f, 0.2f, 0.2f, 1.f};
constexpr Color kTrack{0.f, 0.f, 0.f, 0.55f};
constexpr Color kGreenText{0.45f, 1.f, 0.5f, 1.f};
// Cards of the progress map.
constexpr int kMapCards = 5;

RectTransform* Full(const char* name, Transform* parent) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->Stretch();
  return rect;
}

// A full-screen element (backdrop, cover, control): it covers the whole window even where
// the window is wider or taller than the canvas.
RectTransform* Screenwide(const char* name, Transform* parent) {
  RectTransform* rect = Full(name, parent);
  rect->bleed = true;
  return rect;
}

// Adds an image from the atlas. Only the rounded panel is sliced, which keeps its corners in shape
// at any size; icons and discs are scaled as a whole.
Image* Fill(RectTransform* rect, Color color, UiSprite sprite = UiSprite::kRoundedPanel) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->sprite = UiAtlas::Get(sprite);
  image->type = sprite == UiSprite::kRoundedPanel ? Image::Type::kSliced : Image::Type::kSimple;
  image->color = color;
  return image;
}

// Sets no sprite, so the element is a flat area of colour. With a clear colour it is an invisible
// area that can still take touches.
Image* Plain(RectTransform* rect, Color color) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->color = color;
  return image;
}

Text* Write(RectTransform* rect, const char* text, float fontSize, Color color = Color::white(),
            TextAnchor alignment = TextAnchor::kMiddleCenter) {
  return UiText::Bold(rect, text, fontSize, color, alignment);
}

// The text is empty by default, for labels whose words are set through the returned pointer or a
// stored field.
Text* Label(const char* name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 offset,
            float fontSize, const char* text = "") {
  return Write(RectTransform::Create(name, parent, anchor, size, offset), text, fontSize);
}

// Returns the object it hides, so a builder can hide an element and store it in a field in one
// statement.
GameObject* Hide(RectTransform* rect) {
  rect->gameObject()->SetActive(false);
  return rect->gameObject();
}

// A hidden prompt: a line of large text on a dim card at `anchor`.
GameObject* Prompt(const char* name, Transform* parent, Vector2 anchor, Vector2 size,
                   const char* text, float fontSize) {
  RectTransform* card = RectTransform::Create(name, parent, anchor, size);
  Fill(card, kDim);
  Write(Full("text", card->transform()), text, fontSize);
  return Hide(card);
}

// A filled bar: a dark track and a fill of `color` inside it; returns the fill.
Image* Bar(Transform* parent, Vector2 anchor, Vector2 size, Vector2 offset, Color color) {
  RectTransform* track = RectTransform::Create("bar", parent, anchor, size, offset);
  Fill(track, kTrack);
  RectTransform* inner = Full("fill", track->transform());
  // On a stretched rectangle sizeDelta is added to the parent's size, so this makes the fill 16
  // units smaller on each axis: a track of 820 by 72 holds a fill of 804 by 56.
  inner->sizeDelta = Vector2(-16.f, -16.f);
  Image* fill = Plain(inner, color);
  // The filled type lets the fill amount set how much of the image is drawn, so the bar changes
  // without resizing its rectangle.
  fill->type = Image::Type::kFilled;
  fill->fillMethod = Image::FillMethod::kHorizontal;
  return fill;
}

void BuildMoney(CanvasManager* canvas, Transform* root) {
  // Offsets run from the anchor to the element's centre. Here the centre is 195 left of the
  // screen's right edge and half the width is 165, which leaves a margin of 30.
  RectTransform* holder = RectTransform::Create("money", root, Vector2(1.f, 1.f),
                                                Vector2(330.f, 110.f), Vector2(-195.f, -95.f));
  Fill(holder, kPanel);
  canvas->moneyCount = Write(RectTransform::Create("moneyCount", holder->transform(), Vector2(0.5f),
                                                   Vector2(210.f, 90.f), Vector2(45.f, 0.f)),
                             "0", 68.f, kGold, TextAnchor::kMiddleRight);
  // The MoneyHolder field gets the coin icon, not the card around it, which is only the local
  // holder.
  canvas->MoneyHolder = RectTransform::Create(
      "MoneyHolder", holder->transform(), Vector2(0.f, 0.5f), Vector2(84.f), Vector2(62.f, 0.f));
  Fill(canvas->MoneyHolder.get(), Color::white(), UiSprite::kMoney);
}

// Two discs with the current and next level numbers, joined by a bar.
void BuildLevels(CanvasManager* canvas, Transform* root) {
  RectTransform* row = RectTransform::Create("levels", root, Vector2(0.5f, 1.f),
                                             Vector2(440.f, 130.f), Vector2(-110.f, -95.f));
  // The discs take 124 at each end of the 440 wide row and leave 192 between them. The link is 220
  // wide, so 14 units of each end lie under a disc; it is built first so that the discs cover
  // them.
  RectTransform* link =
      RectTransform::Create("link", row->transform(), Vector2(0.5f), Vector2(220.f, 26.f));
  Fill(link, kTrack);
  // The first pass makes the current level's disc at the left end, the second the next level's at
  // the right. The offset of 62 is half a disc, so each one ends flush with the row.
  for (int i = 0; i < 2; ++i) {
    RectTransform* disc = RectTransform::Create(i == 0 ? "level" : "nextLevel", row->transform(),
                                                Vector2(i == 0 ? 0.f : 1.f, 0.5f), Vector2(124.f),
                                                Vector2(i == 0 ? 62.f : -62.f, 0.f));
    Fill(disc, i == 0 ? kGold : kPanel, UiSprite::kCircle);
    Text* number =
        Write(Full(i == 0 ? "levelText" : "nextLevelText", disc->transform()), "1", 64.f);
    (i == 0 ? canvas->levelText : canvas->nextLevelText) = number;
  }
  RectTransform* icon =
      RectTransform::Create("missionImage", row->transform(), Vector2(0.5f), Vector2(96.f));
  canvas->missionImage = Fill(icon, Color::white(), UiSprite::kMissile);
}

// The start guide: a hint over a full-screen control whose press launches the run.
void BuildGuide(CanvasManager* canvas, Transform* root) {
  RectTransform* guide = Screenwide("guide", root);
  Plain(guide, Color::clear());
  auto* start = guide->gameObject()->AddComponent<Button>();
  start->onPress.AddListener([] {
    if (PlayerManager* player = PlayerManager::Find())
      player->StartCinematicButtonHoldEvent();
  });
  // Low on the screen: the start upgrade panel takes the band above it, and the upgrade
  // hint hand hangs below that panel's buttons, clear of this card's words.
  RectTransform* hint = RectTransform::Create("hint", guide->transform(), Vector2(0.5f, 0.075f),
                                              Vector2(860.f, 180.f));
  Fill(hint, kDim);
  Write(RectTransform::Create("text", hint->transform(), Vector2(0.5f, 1.f), Vector2(860.f, 110.f),
                              Vector2(0.f, -58.f)),
        "HOLD TO LAUNCH", 80.f);
  // The current mission's number, as the map's gold card shows it.
  canvas->missionNumberText = Label("missionNumberText", hint->transform(), Vector2(0.5f, 0.f),
                                    Vector2(860.f, 56.f), Vector2(0.f, 36.f), 44.f);
  canvas->missionNumberText->color = kGold;
  // Beside the card's words, pointing at its end.
  RectTransform* hand = RectTransform::Create("hand", guide->transform(), Vector2(0.5f, 0.075f),
                                              Vector2(150.f), Vector2(455.f, 20.f));
  Fill(hand, Color::white(), UiSprite::kHand);
  canvas->guide = guide->gameObject();
}

// The end game's target health group with its header, the targeting hint and the reticle.
void BuildStrike(CanvasManager* canvas, Transform* root) {
  RectTransform* group =
      RectTransform::Create("battleShipUI", root, Vector2(0.5f, 0.86f), Vector2(900.f, 220.f));
  canvas->battleShipUI = Hide(group);
  canvas->EndGameGameHeader = Label("EndGameGameHeader", group->transform(), Vector2(0.5f, 1.f),
                                    Vector2(1000.f, 110.f), Vector2(0.f, -55.f), 70.f);
  canvas->battleShipHealthUI =
      Bar(group->transform(), Vector2(0.5f, 0.f), Vector2(820.f, 72.f), Vector2(0.f, 60.f), kRed);

  canvas->targetUi =
      Prompt("targetUi", root, Vector2(0.5f, 0.2f), Vector2(860.f, 130.f), "HOLD TO FIRE", 72.f);

  RectTransform* reticle =
      RectTransform::Create("targetObject", root, Vector2(0.5f), Vector2(160.f));
  auto* crosshair = reticle->gameObject()->AddComponent<Crosshair>();
  const Vector2 arms[] = {{0.f, 52.f}, {0.f, -52.f}, {52.f, 0.f}, {-52.f, 0.f}};
  for (const Vector2& at : arms) {
    const bool vertical = at.x == 0.f;
    crosshair->arms.emplace_back(
        Plain(RectTransform::Create("arm", reticle->transform(), Vector2(0.5f),
                                    vertical ? Vector2(12.f, 48.f) : Vector2(48.f, 12.f), at),
              Color::white()));
  }
  crosshair->arms.emplace_back(
      Fill(RectTransform::Create("dot", reticle->transform(), Vector2(0.5f), Vector2(18.f)),
           Color::white(), UiSprite::kCircle));
  // Below the formation's count, clear of the targets above the crosshair.
  crosshair->hint = Prompt("noTargetHint", reticle->transform(), Vector2(0.5f),
                           Vector2(520.f, 84.f), "NO TARGET HERE", 46.f);
  crosshair->hint->GetComponent<RectTransform>()->anchoredPosition = Vector2(0.f, -400.f);
  crosshair->hint->GetComponent<Image>()->raycastTarget = false;
  canvas->targetObject = Hide(reticle);

  RectTransform* warning =
      RectTransform::Create("IncomingMissileUI", root, Vector2(0.5f, 0.7f), Vector2(900.f, 130.f));
  Fill(warning, Color(kRed.r, kRed.g, kRed.b, 0.85f));
  Write(Full("text", warning->transform()), "INCOMING MISSILE!", 70.f);
  canvas->IncomingMissileUI = Hide(warning);
}

// --- pictures of the first-person display, drawn once per program into their textures ---

// 0 below edge0, 1 above edge1, smooth in between.
float Edge(float edge0, float edge1, float x) {
  // InverseLerp gives the position of x between the edges and SmoothStep eases it, so halfway
  // between the edges the result is 0.5.
  return Mathf::SmoothStep(0.f, 1.f, Mathf::InverseLerp(edge0, edge1, x));
}

// Red edges that fade to clear towards the middle; stretched over the whole screen.
UiTexture MakeVignette() {
  // A small texture is enough, because the picture is a soft gradient that loses little when
  // stretched.
  constexpr int kW = 90, kH = 160;
  UiTexture texture(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Takes the middle of each texel and maps it to -1..1, so both directions reach about 1 at
      // the screen's border whatever its shape.
      const float u = (x + 0.5f) / kW * 2.f - 1.f, v = (y + 0.5f) / kH * 2.f - 1.f;
      // Rounded-square distance, so the corners are the darkest.
      const float d = std::pow(std::pow(std::abs(u), 4.f) + std::pow(std::abs(v), 4.f), 0.25f);
      // At the middle of an edge d is close to 1, which gives about 0.9 and an alpha of about
      // 0.76. In the corners d comes to about 1.19, past the upper limit, so the alpha reaches its
      // full 0.85. In the centre it is 0.
      const float a = Edge(0.68f, 1.08f, d);
      texture.Set(x, y, Color(0.7f + 0.25f * a, 0.f, 0.f, a * 0.85f).ToColor32());
    }
  return texture;
}

// The scope's surround: dark everywhere but a round window in the middle, on an element as
// wide as the canvas and taller than any phone screen (kScopeHeight units), so the window
// stays round whatever the screen's height.
constexpr float kScopeWidth = 1080.f, kScopeHeight = 2700.f, kScopeRadius = 470.f;
UiTexture MakeScopeSurround() {
  constexpr int kW = 216, kH = 540;
  // 1080 over 216 is 5 units per texel, and 2700 over 540 is 5 as well. Both axes need the same
  // scale, or the window would turn oval, so the element's size and the texture's size must change
  // together.
  constexpr float kUnitsPerTexel = kScopeWidth / kW;
  UiTexture texture(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float dx = (x + 0.5f - kW * 0.5f) * kUnitsPerTexel;
      const float dy = (y + 0.5f - kH * 0.5f) * kUnitsPerTexel;
      const float d = std::sqrt(dx * dx + dy * dy);
      // The alpha rises from 0 to 1 between 462 and 478 units from the centre. That is about three
      // texels, enough to smooth the rim of the window.
      const float a = Edge(kScopeRadius - 8.f, kScopeRadius + 8.f, d);
      texture.Set(x, y, Color(0.f, 0.f, 0.f, a).ToColor32());
    }
  return texture;
}

// The scope's cross-hair: a thin ring, long hairs with thick outer ends, a centre gap.
UiTexture MakeScopeCross() {
  constexpr int kSize = 256;
  UiTexture texture(kSize, kSize);
  const float c = kSize * 0.5f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = x + 0.5f - c, dy = y + 0.5f - c;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Taking the larger and the smaller distance folds the four arms of the cross onto one, so a
      // single test draws them all.
      const float along = std::max(std::abs(dx), std::abs(dy));
      const float across = std::min(std::abs(dx), std::abs(dy));
      const bool ring = std::abs(r - c * 0.96f) < 1.2f;
      // The hair runs from 10 to about 123 texels out and gets thick beyond about 77. Texel
      // centres lie at 0.5, 1.5 and so on from the axis, so a limit of 0.8 gives a line two texels
      // wide and 2.5 gives four.
      const bool hair =
          along > 10.f && along < c * 0.96f && across < (along > c * 0.6f ? 2.5f : 0.8f);
      const bool dot = r < 2.f;
      texture.Set(x, y, Color32(20, 20, 20, ring || hair || dot ? 255 : 0));
    }
  return texture;
}

// The sprite keeps only the texture's id, so the texture has to outlive every image that shows it.
Sprite SpriteOf(UiTexture& texture) {
  Sprite sprite;
  sprite.texture = texture.id();
  return sprite;
}

Image* Picture(RectTransform* rect, UiTexture& texture) {
  Image* image = Plain(rect, Color::white());
  image->sprite = SpriteOf(texture);
  // These pictures cover large parts of the screen and would otherwise catch the touches meant for
  // controls beneath them.
  image->raycastTarget = false;
  return image;
}

// A bar with an icon at its left end; returns the fill.
Image* IconBar(Transform* parent, const char* name, float y, Vector2 size, Color color,
               UiSprite icon, Ref<GameObject>* group) {
  // Anchored to the bottom of the screen and moved 30 to the right, which balances the icon that
  // sticks out on the left. The fill is returned and the hidden root goes out through group, since
  // the caller stores both.
  RectTransform* root =
      RectTransform::Create(name, parent, Vector2(0.5f, 0.f), size, Vector2(30.f, y));
  Image* fill = Bar(root->transform(), Vector2(0.5f), size, Vector2(0.f), color);
  // The icon is 1.5 times as high as the bar and centred one bar height left of its end. For a
  // height of 70 it is 105 wide and ends 17.5 before the bar.
  Fill(RectTransform::Create("icon", root->transform(), Vector2(0.f, 0.5f), Vector2(size.y * 1.5f),
                             Vector2(-size.y, 0.f)),
       Color::white(), icon);
  *group = Hide(root);
  return fill;
}

// A screen marker template: a disc with an icon, hidden (copies show themselves). Drawn a
// third flatter than round: the director stretches the templates' height by the screen's
// width over 720 units, 1.5 on the reference canvas.
RectTransform* Marker(const char* name, Transform* root, Color color, UiSprite icon) {
  // A height of 96 times 2/3 is 64, and the stretch of 1.5 brings it back to 96, which makes the
  // disc round on the reference canvas.
  constexpr float kFlat = 1.f / 1.5f;
  RectTransform* marker =
      RectTransform::Create(name, root, Vector2(0.5f), Vector2(96.f, 96.f * kFlat));
  Fill(marker, color, UiSprite::kCircle);
  Fill(RectTransform::Create("icon", marker->transform(), Vector2(0.5f),
                             Vector2(64.f, 64.f * kFlat)),
       Color::white(), icon);
  Hide(marker);
  return marker;
}

// The elements of boat missions, all hidden at start: the damage vignette and the sniper
// scope under everything else, then the health and rocket bars at the bottom, the release
// prompt, the fire-rate icon, the air-force kill counter and badge, the tutorial hints and
// the screen marker templates.
void BuildFirstPerson(CanvasManager* canvas, Transform* root) {
  static UiTexture vignette = MakeVignette();
  static UiTexture surround = MakeScopeSurround();
  static UiTexture cross = MakeScopeCross();

  RectTransform* blood = Full("blood", root);
  canvas->bloodImage = Picture(Screenwide("bloodImage", blood->transform()), vignette);
  canvas->bloodImage->color = Color(1.f, 1.f, 1.f, 0.f);
  canvas->riseEase = Ease::kInOutSine;
  canvas->riseTime = 0.45f;
  canvas->dropEase = Ease::kInOutSine;
  canvas->dropTime = 0.55f;
  canvas->riseEaseHit = Ease::kOutQuad;
  canvas->riseTimeHit = 0.08f;
  canvas->dropEaseHit = Ease::kInQuad;
  canvas->dropTimeHit = 0.35f;

  RectTransform* scope =
      RectTransform::Create("AwpBgImg", root, Vector2(0.5f), Vector2(kScopeWidth, kScopeHeight));
  canvas->AwpBgImg = Picture(scope, surround);
  canvas->AwpBgImg->color = Color(1.f, 1.f, 1.f, 0.f);
  Hide(scope);
  RectTransform* hairs =
      RectTransform::Create("AwpCrossImg", root, Vector2(0.5f), Vector2(2.f * kScopeRadius));
  canvas->AwpCrossImg = Picture(hairs, cross);
  canvas->AwpCrossImg->color = Color(1.f, 1.f, 1.f, 0.f);
  Hide(hairs);

  // Bottom of the screen, wide and tall enough to read at a glance.
  canvas->healthUi = IconBar(root, "healthUiParent", 190.f, Vector2(760.f, 70.f), kGreen,
                             UiSprite::kHeart, &canvas->healthUiParent);
  canvas->rocketFill = IconBar(root, "rocketUiParent", 300.f, Vector2(560.f, 50.f), kGold,
                               UiSprite::kMissile, &canvas->rocketUiParent);

  canvas->releaseText = Prompt("releaseText", root, Vector2(0.5f, 0.3f), Vector2(820.f, 130.f),
                               "RELEASE TO FIRE", 68.f);

  // Rises from the centre to 300 units above it.
  RectTransform* fireRate =
      RectTransform::Create("fireRateImg", root, Vector2(0.5f), Vector2(360.f, 200.f));
  Fill(RectTransform::Create("icon", fireRate->transform(), Vector2(0.5f, 1.f), Vector2(110.f),
                             Vector2(0.f, -55.f)),
       kGold, UiSprite::kMissile);
  Write(RectTransform::Create("text", fireRate->transform(), Vector2(0.5f, 0.f),
                              Vector2(360.f, 90.f), Vector2(0.f, 45.f)),
        "FIRE RATE UP", 56.f, kGold);
  canvas->fireRateImg = Hide(fireRate);

  RectTransform* kills = RectTransform::Create("airForceFixedKill", root, Vector2(0.f, 1.f),
                                               Vector2(240.f, 150.f), Vector2(150.f, -250.f));
  Fill(kills, kDim);
  Write(RectTransform::Create("label", kills->transform(), Vector2(0.5f, 1.f), Vector2(240.f, 60.f),
                              Vector2(0.f, -32.f)),
        "KILLS", 48.f);
  canvas->airForceFixedKillCountText =
      Write(RectTransform::Create("count", kills->transform(), Vector2(0.5f, 0.f),
                                  Vector2(240.f, 90.f), Vector2(0.f, 48.f)),
            "0", 72.f, kGold);
  canvas->airForceFixedKill = Hide(kills);
  // The badge stays active at scale zero: each kill pops it up and shrinks it again.
  RectTransform* badge =
      RectTransform::Create("airForceFloatKill", root, Vector2(0.5f), Vector2(260.f, 130.f));
  canvas->airForceFloatKillCountText = Write(Full("count", badge->transform()), "x0", 110.f, kRed);
  canvas->airForceFloatKill = badge->gameObject();
  badge->transform()->SetLocalScale(Vector3(0.f));

  RectTransform* tutorial =
      RectTransform::Create("FpsTutorial", root, Vector2(0.5f, 0.67f), Vector2(900.f, 300.f));
  Fill(tutorial, kDim);
  Write(RectTransform::Create("text", tutorial->transform(), Vector2(0.5f, 1.f),
                              Vector2(880.f, 160.f), Vector2(0.f, -85.f)),
        "DRAG TO AIM\nHOLD TO SHOOT", 64.f);
  Fill(RectTransform::Create("hand", tutorial->transform(), Vector2(0.5f, 0.f), Vector2(120.f),
                             Vector2(0.f, 70.f)),
       Color::white(), UiSprite::kHand);
  canvas->FpsTutorial = Hide(tutorial);
  RectTransform* lookUp =
      RectTransform::Create("LookUpText", root, Vector2(0.5f, 0.79f), Vector2(760.f, 140.f));
  Fill(lookUp, kDim);
  Write(Full("text", lookUp->transform()), "LOOK UP!", 84.f, kGold);
  canvas->LookUpText = Hide(lookUp);

  canvas->boatMarker = Marker("boatMarker", root, kRed, UiSprite::kLock);
  canvas->rocketMarker =
      Marker("rocketMarker", root, Color(1.f, 0.5f, 0.1f, 1.f), UiSprite::kMissile);
}

// One number row of a result panel: a label and its value. The value the panel writes is
// drawn clear; over it a copy counts up to it, starting `delay` seconds after the panel.
Text* StatRow(Transform* card, const char* label, float y, float delay,
              Ref<Text>* labelText = nullptr) {
  Text* name = Write(RectTransform::Create("label", card, Vector2(0.5f, 1.f), Vector2(420.f, 100.f),
                                           Vector2(-170.f, y)),
                     label, 60.f, Color::white(), TextAnchor::kMiddleLeft);
  if (labelText != nullptr)
    *labelText = name;
  Text* value = Write(RectTransform::Create("value", card, Vector2(0.5f, 1.f),
                                            Vector2(300.f, 100.f), Vector2(230.f, y)),
                      "0", 68.f, Color::clear(), TextAnchor::kMiddleRight);
  value->outline = false;
  RectTransform* shownRect = RectTransform::Create("shown", card, Vector2(0.5f, 1.f),
                                                   Vector2(300.f, 100.f), Vector2(230.f, y));
  auto* count = shownRect->gameObject()->AddComponent<CountUpText>();
  count->source = value;
  count->shown = Write(shownRect, "0", 68.f, kGold, TextAnchor::kMiddleRight);
  count->delay = delay;
  return value;
}

// Three stars popping in one after the other over a pulsing gold burst, in the gap between
// the card and the button; shown only for a completed mission.
GameObject* BuildStars(Transform* parent) {
  RectTransform* group = RectTransform::Create("missionCompletedGroup", parent,
                                               Vector2(0.5f, 0.35f), Vector2(600.f, 220.f));
  RectTransform* burst =
      RectTransform::Create("burst", group->transform(), Vector2(0.5f), Vector2(360.f));
  Fill(burst, Color(1.f, 0.85f, 0.3f, 0.5f), UiSprite::kBlast)->raycastTarget = false;
  burst->gameObject()->AddComponent<BreathScale>()->scale = 1.15f;
  const float xs[] = {-190.f, 0.f, 190.f};
  for (int i = 0; i < 3; ++i) {
    RectTransform* star = RectTransform::Create("star", group->transform(), Vector2(0.5f),
                                                Vector2(i == 1 ? 190.f : 150.f),
                                                Vector2(xs[i], i == 1 ? 14.f : -6.f));
    Fill(star, Color::white(), UiSprite::kStar)->raycastTarget = false;
    auto* pop = star->gameObject()->AddComponent<AnimativeElement>();
    pop->delay = 0.25f + 0.2f * static_cast<float>(i);
  }
  group->transform()->SetAsFirstSibling();  // behind the card and the button
  return Hide(group);
}

// A result panel: a card with the three numbers and a continue button under it, in one
// group (`content`) over a screen-wide shield of `wash`.
RectTransform* BuildResult(ResultPanel* panel, const char* action, Color actionColor, Color wash,
                           Color cardColor) {
  Transform* root = panel->transform();
  Plain(Screenwide("shield", root), wash);
  RectTransform* content = Full("content", root);
  RectTransform* card = RectTransform::Create("card", content->transform(), Vector2(0.5f, 0.55f),
                                              Vector2(900.f, 560.f));
  Fill(card, cardColor);
  Transform* c = card->transform();
  panel->rewardsTxt = StatRow(c, "REWARDS:", -110.f, 0.15f);
  panel->missileCountTxt = StatRow(c, "MISSILES:", -260.f, 0.35f, &panel->missileTxt);
  panel->killsTxt = StatRow(c, "KILLS:", -410.f, 0.55f);
  Fill(RectTransform::Create("coin", c, Vector2(0.5f, 1.f), Vector2(70.f), Vector2(30.f, -110.f)),
       Color::white(), UiSprite::kMoney);

  RectTransform* button = RectTransform::Create("continueButton", content->transform(),
                                                Vector2(0.5f, 0.25f), Vector2(640.f, 170.f));
  Fill(button, actionColor);
  Write(Full("text", button->transform()), action, 80.f);
  panel->continueButton = button->gameObject()->AddComponent<Button>();
  RectTransform* loading =
      RectTransform::Create("gunLoadUi", root, Vector2(0.5f, 0.25f), Vector2(640.f, 170.f));
  Write(loading, "LOADING...", 70.f);
  panel->gunLoadUi = Hide(loading);
  return content;
}

// The map's and the display's picture of a mission kind, and its word.
UiSprite KindIcon(MissionType kind) {
  switch (kind) {
    case MissionType::Camp:
    case MissionType::CampUnderwater:
      return UiSprite::kCamp;
    case MissionType::Underwater:
    case MissionType::UnderwaterUp:
      return UiSprite::kTorpedo;
    case MissionType::Boat:
      return UiSprite::kBoat;
    case MissionType::Air:
    case MissionType::Toxic:
    case MissionType::Atmospheric:
      return UiSprite::kPlane;
  }
  return UiSprite::kMissile;
}

const char* KindName(MissionType kind) {
  switch (UiSprite icon = KindIcon(kind); icon) {
    case UiSprite::kCamp:
      return "CAMP";
    case UiSprite::kTorpedo:
      return "TORPEDO";
    case UiSprite::kBoat:
      return "BOAT";
    default:
      return "AIR";
  }
}

void BuildMap(CanvasManager* canvas, Transform* root, const std::vector<MissionType>& missions) {
  RectTransform* panelRect = Screenwide("mapPanel", root);
  auto* map = panelRect->gameObject()->AddComponent<MapPanel>();
  Plain(panelRect, Color::clear());
  map->missionHeaderTxt = Label("missionHeaderTxt", panelRect->transform(), Vector2(0.5f, 0.66f),
                                Vector2(900.f, 120.f), Vector2(0.f), 84.f);
  // The header names the mission just completed: the last green card.
  Label("completedTxt", panelRect->transform(), Vector2(0.5f, 0.66f), Vector2(900.f, 70.f),
        Vector2(0.f, -80.f), 50.f, "COMPLETED!")
      ->color = kGreenText;
  map->whiteDotSprite = UiAtlas::Get(UiSprite::kCircle);
  map->yellowDotSprite = UiAtlas::Get(UiSprite::kCircle);
  map->notCompleteCardSprite = map->currentCardSprite = map->completeCardSprite =
      UiAtlas::Get(UiSprite::kRoundedPanel);
  for (const MissionType kind : missions) {
    map->missionSprites.push_back(UiAtlas::Get(KindIcon(kind)));
    map->missionKindNames.emplace_back(KindName(kind));
  }
  RectTransform* row = RectTransform::Create("cards", panelRect->transform(), Vector2(0.5f, 0.5f),
                                             Vector2(1000.f, 300.f));
  for (int i = 0; i < kMapCards; ++i) {
    RectTransform* cardRect = RectTransform::Create(
        "card", row->transform(), Vector2(0.1f + 0.2f * i, 0.5f), Vector2(184.f, 280.f));
    auto* card = cardRect->gameObject()->AddComponent<MapButton>();
    card->cardStateImage = Fill(cardRect, Color::white());
    card->button = cardRect->gameObject()->AddComponent<Button>();
    card->missionText = Label("missionText", cardRect->transform(), Vector2(0.5f, 1.f),
                              Vector2(180.f, 80.f), Vector2(0.f, -50.f), 56.f);
    card->gameModeImage =
        Fill(RectTransform::Create("gameModeImage", cardRect->transform(), Vector2(0.5f),
                                   Vector2(100.f), Vector2(0.f, 5.f)),
             Color::white(), UiSprite::kMissile);
    card->kindText = Label("kindText", cardRect->transform(), Vector2(0.5f, 0.f),
                           Vector2(180.f, 40.f), Vector2(0.f, 76.f), 30.f);
    card->dotImage =
        Fill(RectTransform::Create("dotImage", cardRect->transform(), Vector2(0.5f, 0.f),
                                   Vector2(36.f), Vector2(0.f, 30.f)),
             Color::white(), UiSprite::kCircle);
    map->mapButtons.emplace_back(card);
  }
  Label("hint", panelRect->transform(), Vector2(0.5f, 0.3f), Vector2(900.f, 100.f), Vector2(0.f),
        56.f, "TAP THE GOLD CARD TO PLAY");
  canvas->mapPanel = Hide(panelRect);
}
}  // namespace

void InterfacePrefabs::BuildHud(CanvasManager* canvas) {
  Transform* root = canvas->transform();
  // A portrait layout: kept whole on any window, a column in the middle of a wide one.
  if (auto* scaler = canvas->GetComponent<Canvas>()) {
    scaler->scaleMode = Canvas::ScaleMode::kKeepReferenceWhole;
    // Clear of the camera cut-out and the gesture bar on phones taller than 2:1.
    scaler->tallScreenMargins = Vector2(60.f, 110.f);
  }
  BuildFirstPerson(canvas, root);
  BuildGuide(canvas, root);
  BuildStrike(canvas, root);
  BuildLevels(canvas, root);
  BuildMoney(canvas, root);
}

void InterfacePrefabs::BuildPanels(CanvasManager* canvas,
                                   const std::vector<MissionType>& missions) {
  Transform* root = canvas->transform();
  // The background only dims and titles: touches go through it to the start screen's
  // hold-to-launch control and the panels above it.
  RectTransform* backRect = Screenwide("generalBackgroundPanel", root);
  Plain(backRect, kDim)->raycastTarget = false;
  auto* back = backRect->gameObject()->AddComponent<GeneralBackgroundPanel>();
  back->settingsBG = Hide(Screenwide("settingsBG", backRect->transform()));
  Plain(back->settingsBG->GetComponent<RectTransform>(), Color(0.05f, 0.1f, 0.22f, 0.6f))
      ->raycastTarget = false;
  back->upgradeBG = Hide(Screenwide("upgradeBG", backRect->transform()));
  Plain(back->upgradeBG->GetComponent<RectTransform>(), Color(0.1f, 0.08f, 0.02f, 0.5f))
      ->raycastTarget = false;
  back->mapBG = Hide(Screenwide("mapBG", backRect->transform()));
  Plain(back->mapBG->GetComponent<RectTransform>(), Color(0.02f, 0.15f, 0.25f, 0.5f))
      ->raycastTarget = false;
  back->BGText = Label("BGText", backRect->transform(), Vector2(0.5f, 0.8f), Vector2(1000.f, 160.f),
                       Vector2(0.f), 96.f);
  back->BGText->color = kGold;
  canvas->generalBackgroundPanel = back;
  Hide(backRect);

  auto* complete = Full("completePanel", root)->gameObject()->AddComponent<CompletePanel>();
  RectTransform* won = BuildResult(complete, "CONTINUE", kGreen, Color::clear(), kPanel);
  complete->missionCompletedGroup = BuildStars(won->transform());
  canvas->completePanel = complete;
  complete->gameObject()->SetActive(false);
  // A lost play: a red wash over the dimmed scene, a dark red card under a red banner that
  // says why.
  auto* fail = Full("failPanel", root)->gameObject()->AddComponent<FailPanel>();
  RectTransform* lost = BuildResult(fail, "RETRY", kRed, Color(0.55f, 0.02f, 0.04f, 0.3f),
                                    Color(0.3f, 0.04f, 0.07f, 0.95f));
  RectTransform* reason = RectTransform::Create("reason", lost->transform(), Vector2(0.5f, 0.55f),
                                                Vector2(900.f, 110.f), Vector2(0.f, 355.f));
  Fill(reason, kRed);
  fail->reasonTxt = Write(Full("reasonTxt", reason->transform()), "OUT OF MISSILES", 72.f);
  fail->content = lost->gameObject();
  canvas->failPanel = fail;
  fail->gameObject()->SetActive(false);
  BuildMap(canvas, root, missions);
}

void InterfacePrefabs::BuildLoadingCover(CanvasManager* canvas) {
  // The balance stays bright over every dimming panel (shopping, results, the map): drawn
  // after them, under the loading cover only. It is no control, so touches pass it.
  if (canvas->moneyCount)
    if (Transform* money = canvas->moneyCount->transform()->parent()) {
      money->SetAsLastSibling();
      for (Image* image : money->gameObject()->GetComponentsInChildren<Image>(true))
        image->raycastTarget = false;
    }
  RectTransform* cover = Screenwide("whiteScreen", canvas->transform());
  Plain(cover, Color(0.06f, 0.09f, 0.17f, 1.f));
  Label("title", cover->transform(), Vector2(0.5f, 0.6f), Vector2(1000.f, 220.f), Vector2(0.f),
        180.f, "SALVO")
      ->color = kGold;
  canvas->loadingFill =
      Bar(cover->transform(), Vector2(0.5f, 0.35f), Vector2(760.f, 64.f), Vector2(0.f), kGold);
  canvas->loadingFill->SetFillAmount(0.f);
  Label("loading", cover->transform(), Vector2(0.5f, 0.35f), Vector2(760.f, 90.f),
        Vector2(0.f, 100.f), 56.f, "LOADING");
  canvas->whiteScreen = cover->gameObject();
}

}  // namespace salvo
