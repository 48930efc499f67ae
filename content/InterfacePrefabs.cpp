#include "content/InterfacePrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "game/run/PlayerManager.h"
#include "game/ui/CanvasManager.h"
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
// Cards of the progress map.
constexpr int kMapCards = 5;

RectTransform* Full(const char* name, Transform* parent) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->Stretch();
  return rect;
}

Image* Fill(RectTransform* rect, Color color, UiSprite sprite = UiSprite::kRoundedPanel) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->sprite = UiAtlas::Get(sprite);
  image->type = sprite == UiSprite::kRoundedPanel ? Image::Type::kSliced : Image::Type::kSimple;
  image->color = color;
  return image;
}

Image* Plain(RectTransform* rect, Color color) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->color = color;
  return image;
}

Text* Write(RectTransform* rect, const char* text, float fontSize, Color color = Color::white(),
            TextAnchor alignment = TextAnchor::kMiddleCenter) {
  auto* label = rect->gameObject()->AddComponent<Text>();
  label->text = text;
  label->style = FontStyle::kBold;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  label->outline = true;
  return label;
}

Text* Label(const char* name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 offset,
            float fontSize, const char* text = "") {
  return Write(RectTransform::Create(name, parent, anchor, size, offset), text, fontSize);
}

GameObject* Hide(RectTransform* rect) {
  rect->gameObject()->SetActive(false);
  return rect->gameObject();
}

// A filled bar: a dark track and a fill of `color` inside it; returns the fill.
Image* Bar(Transform* parent, Vector2 anchor, Vector2 size, Vector2 offset, Color color) {
  RectTransform* track = RectTransform::Create("bar", parent, anchor, size, offset);
  Fill(track, kTrack);
  RectTransform* inner = Full("fill", track->transform());
  inner->sizeDelta = Vector2(-16.f, -16.f);
  Image* fill = Plain(inner, color);
  fill->type = Image::Type::kFilled;
  fill->fillMethod = Image::FillMethod::kHorizontal;
  return fill;
}

void BuildMoney(CanvasManager* canvas, Transform* root) {
  RectTransform* holder = RectTransform::Create("money", root, Vector2(1.f, 1.f),
                                                Vector2(330.f, 110.f), Vector2(-195.f, -95.f));
  Fill(holder, kPanel);
  canvas->moneyCount = Write(RectTransform::Create("moneyCount", holder->transform(), Vector2(0.5f),
                                                   Vector2(210.f, 90.f), Vector2(45.f, 0.f)),
                             "0", 68.f, kGold, TextAnchor::kMiddleRight);
  canvas->MoneyHolder = RectTransform::Create(
      "MoneyHolder", holder->transform(), Vector2(0.f, 0.5f), Vector2(84.f), Vector2(62.f, 0.f));
  Fill(canvas->MoneyHolder.get(), Color::white(), UiSprite::kMoney);
}

// Two discs with the current and next level numbers, joined by a bar.
void BuildLevels(CanvasManager* canvas, Transform* root) {
  RectTransform* row = RectTransform::Create("levels", root, Vector2(0.5f, 1.f),
                                             Vector2(440.f, 130.f), Vector2(-110.f, -95.f));
  RectTransform* link =
      RectTransform::Create("link", row->transform(), Vector2(0.5f), Vector2(220.f, 26.f));
  Fill(link, kTrack);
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
  RectTransform* guide = Full("guide", root);
  Plain(guide, Color::clear());
  auto* start = guide->gameObject()->AddComponent<Button>();
  start->onPress.AddListener([] {
    if (PlayerManager* player = PlayerManager::Instance())
      player->StartCinematicButtonHoldEvent();
  });
  // Low on the screen: the start upgrade panel takes the band above it.
  RectTransform* hint = RectTransform::Create("hint", guide->transform(), Vector2(0.5f, 0.09f),
                                              Vector2(860.f, 150.f));
  Fill(hint, kDim);
  Write(Full("text", hint->transform()), "HOLD TO LAUNCH", 80.f);
  RectTransform* hand = RectTransform::Create("hand", guide->transform(), Vector2(0.5f, 0.09f),
                                              Vector2(150.f), Vector2(340.f, 90.f));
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

  RectTransform* targetUi =
      RectTransform::Create("targetUi", root, Vector2(0.5f, 0.2f), Vector2(860.f, 130.f));
  Fill(targetUi, kDim);
  Write(Full("text", targetUi->transform()), "HOLD TO FIRE", 72.f);
  canvas->targetUi = Hide(targetUi);

  RectTransform* reticle =
      RectTransform::Create("targetObject", root, Vector2(0.5f), Vector2(160.f));
  const Vector2 arms[] = {{0.f, 52.f}, {0.f, -52.f}, {52.f, 0.f}, {-52.f, 0.f}};
  for (const Vector2& at : arms) {
    const bool vertical = at.x == 0.f;
    Plain(RectTransform::Create("arm", reticle->transform(), Vector2(0.5f),
                                vertical ? Vector2(12.f, 48.f) : Vector2(48.f, 12.f), at),
          Color::white());
  }
  Fill(RectTransform::Create("dot", reticle->transform(), Vector2(0.5f), Vector2(18.f)), kRed,
       UiSprite::kCircle);
  canvas->targetObject = Hide(reticle);

  RectTransform* warning =
      RectTransform::Create("IncomingMissileUI", root, Vector2(0.5f, 0.7f), Vector2(900.f, 130.f));
  Fill(warning, Color(kRed.r, kRed.g, kRed.b, 0.85f));
  Write(Full("text", warning->transform()), "INCOMING MISSILE!", 70.f);
  canvas->IncomingMissileUI = Hide(warning);
}

// What the flow reaches in boat missions: health and rocket bars, the release prompt, the
// damage vignette and the air-force kill counter.
void BuildFirstPerson(CanvasManager* canvas, Transform* root) {
  RectTransform* health =
      RectTransform::Create("healthUiParent", root, Vector2(0.5f, 0.08f), Vector2(700.f, 60.f));
  Bar(health->transform(), Vector2(0.5f), Vector2(700.f, 60.f), Vector2(0.f), kGreen);
  canvas->healthUiParent = Hide(health);
  RectTransform* rocket =
      RectTransform::Create("rocketUiParent", root, Vector2(0.5f, 0.12f), Vector2(500.f, 40.f));
  Bar(rocket->transform(), Vector2(0.5f), Vector2(500.f, 40.f), Vector2(0.f), kGold);
  canvas->rocketUiParent = Hide(rocket);
  canvas->releaseText =
      Hide(RectTransform::Create("releaseText", root, Vector2(0.5f, 0.3f), Vector2(800.f, 120.f)));
  Write(canvas->releaseText->GetComponent<RectTransform>(), "RELEASE TO FIRE", 64.f);
  RectTransform* blood = Full("blood", root);
  canvas->bloodImage = Plain(Full("bloodImage", blood->transform()), Color(0.8f, 0.f, 0.f, 0.f));
  canvas->bloodImage->raycastTarget = false;
  RectTransform* kills = RectTransform::Create("airForceFixedKill", root, Vector2(0.f, 1.f),
                                               Vector2(200.f, 100.f), Vector2(130.f, -220.f));
  canvas->airForceFixedKill = Hide(kills);
  canvas->airForceFixedKillCountText = Write(Full("count", kills->transform()), "0", 64.f);
}

// One number row of a result panel: a label and its value.
Text* StatRow(Transform* card, const char* label, float y, Ref<Text>* labelText = nullptr) {
  Text* name = Write(RectTransform::Create("label", card, Vector2(0.5f, 1.f), Vector2(420.f, 100.f),
                                           Vector2(-170.f, y)),
                     label, 60.f, Color::white(), TextAnchor::kMiddleLeft);
  if (labelText != nullptr)
    *labelText = name;
  return Write(RectTransform::Create("value", card, Vector2(0.5f, 1.f), Vector2(300.f, 100.f),
                                     Vector2(230.f, y)),
               "0", 68.f, kGold, TextAnchor::kMiddleRight);
}

// A result panel: a card with the three numbers and a continue button under it.
void BuildResult(ResultPanel* panel, const char* action, Color actionColor) {
  Transform* root = panel->transform();
  Plain(Full("shield", root), Color::clear());
  RectTransform* card =
      RectTransform::Create("card", root, Vector2(0.5f, 0.55f), Vector2(900.f, 560.f));
  Fill(card, kPanel);
  Transform* c = card->transform();
  panel->rewardsTxt = StatRow(c, "REWARDS:", -110.f);
  panel->missileCountTxt = StatRow(c, "MISSILES:", -260.f, &panel->missileTxt);
  panel->killsTxt = StatRow(c, "KILLS:", -410.f);
  Fill(RectTransform::Create("coin", c, Vector2(0.5f, 1.f), Vector2(70.f), Vector2(30.f, -110.f)),
       Color::white(), UiSprite::kMoney);

  RectTransform* button =
      RectTransform::Create("continueButton", root, Vector2(0.5f, 0.25f), Vector2(640.f, 170.f));
  Fill(button, actionColor);
  Write(Full("text", button->transform()), action, 80.f);
  panel->continueButton = button->gameObject()->AddComponent<Button>();
  RectTransform* loading =
      RectTransform::Create("gunLoadUi", root, Vector2(0.5f, 0.25f), Vector2(640.f, 170.f));
  Write(loading, "LOADING...", 70.f);
  panel->gunLoadUi = Hide(loading);
}

void BuildMap(CanvasManager* canvas, Transform* root, const std::vector<MissionType>& missions) {
  RectTransform* panelRect = Full("mapPanel", root);
  auto* map = panelRect->gameObject()->AddComponent<MapPanel>();
  Plain(panelRect, Color::clear());
  map->missionHeaderTxt = Label("missionHeaderTxt", panelRect->transform(), Vector2(0.5f, 0.66f),
                                Vector2(900.f, 120.f), Vector2(0.f), 84.f);
  map->whiteDotSprite = UiAtlas::Get(UiSprite::kCircle);
  map->yellowDotSprite = UiAtlas::Get(UiSprite::kCircle);
  map->notCompleteCardSprite = map->currentCardSprite = map->completeCardSprite =
      UiAtlas::Get(UiSprite::kRoundedPanel);
  for (std::size_t i = 0; i < missions.size(); ++i)
    map->missionSprites.push_back(UiAtlas::Get(UiSprite::kMissile));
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
                                   Vector2(110.f), Vector2(0.f, -10.f)),
             Color::white(), UiSprite::kMissile);
    card->dotImage =
        Fill(RectTransform::Create("dotImage", cardRect->transform(), Vector2(0.5f, 0.f),
                                   Vector2(44.f), Vector2(0.f, 40.f)),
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
  RectTransform* backRect = Full("generalBackgroundPanel", root);
  Plain(backRect, kDim)->raycastTarget = false;
  auto* back = backRect->gameObject()->AddComponent<GeneralBackgroundPanel>();
  back->settingsBG = Hide(Full("settingsBG", backRect->transform()));
  Plain(back->settingsBG->GetComponent<RectTransform>(), Color(0.05f, 0.1f, 0.22f, 0.6f))
      ->raycastTarget = false;
  back->upgradeBG = Hide(Full("upgradeBG", backRect->transform()));
  Plain(back->upgradeBG->GetComponent<RectTransform>(), Color(0.1f, 0.08f, 0.02f, 0.5f))
      ->raycastTarget = false;
  back->mapBG = Hide(Full("mapBG", backRect->transform()));
  Plain(back->mapBG->GetComponent<RectTransform>(), Color(0.02f, 0.15f, 0.25f, 0.5f))
      ->raycastTarget = false;
  back->BGText = Label("BGText", backRect->transform(), Vector2(0.5f, 0.8f), Vector2(1000.f, 160.f),
                       Vector2(0.f), 96.f);
  back->BGText->color = kGold;
  canvas->generalBackgroundPanel = back;
  Hide(backRect);

  auto* complete = Full("completePanel", root)->gameObject()->AddComponent<CompletePanel>();
  BuildResult(complete, "CONTINUE", kGreen);
  canvas->completePanel = complete;
  complete->gameObject()->SetActive(false);
  auto* fail = Full("failPanel", root)->gameObject()->AddComponent<FailPanel>();
  BuildResult(fail, "RETRY", kRed);
  canvas->failPanel = fail;
  fail->gameObject()->SetActive(false);
  BuildMap(canvas, root, missions);
}

void InterfacePrefabs::BuildLoadingCover(CanvasManager* canvas) {
  RectTransform* cover = Full("whiteScreen", canvas->transform());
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
