#include "content/UpgradePanels.h"

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "content/UiText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "game/core/Extension.h"
#include "game/ui/BreathScale.h"
#include "game/ui/EndGameTutorialPanel.h"
#include "game/ui/MainUpgradePanel.h"
#include "game/ui/MapPanel.h"
#include "game/ui/PlayButton.h"
#include "game/ui/StartUpgradePanel.h"
#include "game/ui/UpgradeAnimator.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradeManager.h"

namespace salvo {

namespace {
using Kind = Upgrade::upgradeTypes;

constexpr std::array<GunType, 3> kGuns{GunType::Missile, GunType::Torpido, GunType::MachineGun};
constexpr std::array<Kind, 3> kRunKinds{Kind::damage, Kind::EXPLOSION, Kind::ACCURACY};
constexpr std::array<Kind, 3> kMachineGunKinds{Kind::DAMAGE, Kind::FIRERATE, Kind::DURATION};

// Colours of the panels.
const Color kPanelColor(0.05f, 0.07f, 0.12f, 0.88f);
const Color kButtonColor(0.16f, 0.22f, 0.36f, 1.f);
const Color kTrackColor(0.02f, 0.03f, 0.05f, 0.9f);
const Color kGold(1.f, 0.8f, 0.2f, 1.f);
const Color kBuyColor(0.18f, 0.72f, 0.3f, 1.f);
const Color kBarColor(0.3f, 0.8f, 1.f, 1.f);

// Canvas units on the 1080 × 1920 reference.
constexpr float kButtonWidth = 316.f, kButtonHeight = 360.f, kButtonStep = 332.f;
constexpr float kGroupWidth = 1020.f, kGroupHeight = 600.f, kMainGroupScale = 0.82f;
// The tab strip under the top row of the display (levels and money; the settings button
// is left of it), and the main panel below it down to the bottom of the screen.
constexpr float kTabsTop = 165.f, kTabHeight = 172.f, kTabWidth = 420.f, kTabsLeft = 210.f;
constexpr float kMainPanelTop = kTabsTop + kTabHeight + 8.f, kMainGroupStep = 520.f;
// Where the hint hand's fingertip lands on an upgrade button: the right of the price strip's
// lower edge, so the hand hangs below the button and covers none of its words.
const Vector2 kHandPoint(90.f, 8.f);
constexpr float kHandSize = 130.f;

// A picture that draws nothing: the transparent corner of the disc's cell. Used where a
// state shows the dark element beneath instead (an empty dot, a blocked price strip).
Sprite EmptySprite() {
  Sprite sprite = UiAtlas::Get(UiSprite::kCircle);
  sprite.uvMax = sprite.uvMin;
  return sprite;
}

Sprite Panel() {
  return UiAtlas::Get(UiSprite::kRoundedPanel);
}

RectTransform* Element(const char* name, Transform* parent, Vector2 anchor, Vector2 position,
                       Vector2 size) {
  return RectTransform::Create(name, parent, anchor, size, position);
}

Image* AddImage(RectTransform* rect, Sprite sprite, Color color, bool sliced) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->sprite = sprite;
  image->color = color;
  image->type = sliced ? Image::Type::kSliced : Image::Type::kSimple;
  return image;
}

Text* AddText(RectTransform* rect, const std::string& value, float size,
              Color color = Color::white()) {
  return UiText::Bold(rect, value, size, color);
}

// A dark rounded cover over the whole of `parent`, hidden; it also shields the controls
// under it from touches.
GameObject* Cover(const char* name, Transform* parent, float alpha) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->Stretch();
  AddImage(rect, Panel(), Color(0.f, 0.f, 0.f, alpha), true);
  rect->gameObject()->SetActive(false);
  return rect->gameObject();
}

UpgradeButton* BuildButton(Transform* parent, float x, Kind kind, UpgradeButtonType type) {
  RectTransform* root =
      Element("upgradeButton", parent, Vector2(0.5f, 0.f), Vector2(x, kButtonHeight * 0.5f + 10.f),
              Vector2(kButtonWidth, kButtonHeight));
  auto* button = root->gameObject()->AddComponent<UpgradeButton>();
  button->buttonType = type;
  button->_type = kind;
  button->upgradeBgImage = AddImage(root, Panel(), kButtonColor, true);
  button->upgradeButton = root->gameObject()->AddComponent<Button>();
  button->upgradeClickScaler = root->transform();
  root->transform()->SetLocalScale(Vector3(button->upgradeClickScalerStartScale));

  button->nameTM = AddText(Element("name", root->transform(), Vector2(0.5f, 1.f),
                                   Vector2(0.f, -40.f), Vector2(300.f, 64.f)),
                           UpgradeDisplayName(kind), 50.f);
  button->upgradeImage = AddImage(Element("icon", root->transform(), Vector2(0.5f, 0.5f),
                                          Vector2(0.f, 62.f), Vector2(92.f, 92.f)),
                                  UiAtlas::Get(UiSprite::kMissile), Color::white(), false);
  button->infoTM = AddText(Element("info", root->transform(), Vector2(0.5f, 0.5f),
                                   Vector2(0.f, -22.f), Vector2(300.f, 54.f)),
                           "", 42.f, Color(0.85f, 0.9f, 1.f));

  RectTransform* dots = Element("dots", root->transform(), Vector2(0.5f, 0.5f), Vector2(0.f, -68.f),
                                Vector2(240.f, 34.f));
  button->dotsParent = dots->transform();
  button->dotActiveSprite = UiAtlas::Get(UiSprite::kCircle);
  button->dotDisactiveSprite = EmptySprite();
  for (int i = 0; i < UpgradePanels::kMaxUpgrade; ++i) {
    RectTransform* dot = Element("dot", dots->transform(), Vector2(0.5f, 0.5f),
                                 Vector2(48.f * (i - 1), 0.f), Vector2(34.f, 34.f));
    AddImage(dot, UiAtlas::Get(UiSprite::kCircle), kTrackColor, false);
    RectTransform* fill = RectTransform::Create("fill", dot->transform());
    fill->Stretch();
    fill->sizeDelta = Vector2(-8.f, -8.f);
    button->dotsImages.emplace_back(AddImage(fill, EmptySprite(), kGold, false));
  }

  // The price strip: a dark track whose green part shows while the purchase is possible.
  RectTransform* strip = Element("price", root->transform(), Vector2(0.5f, 0.f), Vector2(0.f, 56.f),
                                 Vector2(280.f, 84.f));
  AddImage(strip, Panel(), Color(0.3f, 0.32f, 0.36f, 1.f), true);
  RectTransform* buy = RectTransform::Create("buy", strip->transform());
  buy->Stretch();
  button->upgradeButtonMiniImage = AddImage(buy, Panel(), kBuyColor, true);
  AddImage(Element("coin", strip->transform(), Vector2(0.f, 0.5f), Vector2(46.f, 0.f),
                   Vector2(64.f, 64.f)),
           UiAtlas::Get(UiSprite::kMoney), Color::white(), false);
  button->priceTM = AddText(Element("priceText", strip->transform(), Vector2(0.5f, 0.5f),
                                    Vector2(28.f, 0.f), Vector2(200.f, 80.f)),
                            "", 56.f);
  button->blackOut = Cover("blackOut", root->transform(), 0.55f);
  Element("tutorialPoint", root->transform(), Vector2(0.5f, 0.f), kHandPoint, Vector2(10.f));
  return button;
}

// A group: title row (gun icon and name), power bar with its text, three purchase buttons.
RectTransform* BuildGroup(const char* name, Transform* parent, Vector2 anchor, Vector2 position,
                          const std::array<Kind, 3>& kinds, UpgradeButtonType type,
                          UpgradeGroup& group) {
  RectTransform* root = Element(name, parent, anchor, position, Vector2(kGroupWidth, kGroupHeight));
  AddImage(root, Panel(), kPanelColor, true);
  Transform* t = root->transform();

  group.gunTypeImage =
      AddImage(Element("gunType", t, Vector2(0.f, 1.f), Vector2(80.f, -66.f), Vector2(96.f, 96.f)),
               UiAtlas::Get(UiSprite::kMissile), Color::white(), false);
  group.gunUpgradeText =
      AddText(Element("gunName", t, Vector2(0.f, 1.f), Vector2(330.f, -66.f), Vector2(420.f, 90.f)),
              "", 64.f, kGold);
  group.gunUpgradeText->alignment = TextAnchor::kMiddleLeft;

  RectTransform* bar =
      Element("powerBar", t, Vector2(0.5f, 1.f), Vector2(0.f, -170.f), Vector2(940.f, 76.f));
  AddImage(bar, Panel(), kTrackColor, true);
  RectTransform* fill = RectTransform::Create("fill", bar->transform());
  fill->Stretch();
  fill->sizeDelta = Vector2(-12.f, -12.f);
  // A fill crops its picture, so the bar is a plain colour.
  group.powerBar = fill->gameObject()->AddComponent<Image>();
  group.powerBar->color = kBarColor;
  group.powerBar->type = Image::Type::kFilled;
  group.powerBar->SetFillAmount(0.f);
  group.normalSprite = Sprite{};
  group.increaseSprite = Sprite{};
  RectTransform* power = RectTransform::Create("powerText", bar->transform());
  power->Stretch();
  group.powerText = AddText(power, "", 50.f);

  for (std::size_t i = 0; i < kinds.size(); ++i)
    group.upgradeButtons[kinds[i]] = Ref<UpgradeButton>(
        BuildButton(t, kButtonStep * (static_cast<float>(i) - 1.f), kinds[i], type));
  return root;
}

// The upgrade view: a cover from under the tab strip to the bottom with one group per gun,
// each locked until its mission. The play tab closes it.
MainUpgradePanel* BuildMainPanel(Transform* canvas) {
  RectTransform* root = RectTransform::Create("MainUpgradePanel", canvas);
  root->Stretch();
  root->pivot = Vector2(0.5f, 0.f);
  root->sizeDelta = Vector2(0.f, -kMainPanelTop);
  root->bleed = true;  // out to the window's sides and bottom
  AddImage(root, Sprite{}, Color(0.01f, 0.02f, 0.04f, 1.f), false);
  auto* panel = root->gameObject()->AddComponent<MainUpgradePanel>();
  // Level counters that unlock each gun's group. The counter is that of the current
  // mission's track kind, so any value above 0 would lock the group of the very gun the
  // start screen is selling: every group is open from the start.
  constexpr std::array<int, 3> kPreReq{0, 0, 0};
  for (std::size_t i = 0; i < kGuns.size(); ++i) {
    const GunType gun = kGuns[i];
    UpgradeGroup& group = panel->upgradeGroups[gun];
    group.preReqMission = kPreReq[i];
    const float y = -kMainGroupStep * (static_cast<float>(i) + 0.5f);
    RectTransform* groupRect =
        BuildGroup("group", root->transform(), Vector2(0.5f, 1.f), Vector2(0.f, y),
                   gun == GunType::MachineGun ? kMachineGunKinds : kRunKinds,
                   UpgradeButtonType::MainUpgradePanel, group);
    // Three groups fit between the tab strip and the bottom at this scale.
    groupRect->transform()->SetLocalScale(Vector3(kMainGroupScale));
    group.blackOut = Cover("lock", groupRect->transform(), 0.75f);
    AddImage(Element("lockIcon", group.blackOut->transform(), Vector2(0.5f, 0.5f),
                     Vector2(0.f, 60.f), Vector2(140.f, 140.f)),
             UiAtlas::Get(UiSprite::kLock), Color::white(), false);
    AddText(Element("lockText", group.blackOut->transform(), Vector2(0.5f, 0.5f),
                    Vector2(0.f, -80.f), Vector2(900.f, 90.f)),
            "REACH LEVEL " + std::to_string(kPreReq[i] + 1), 64.f);
  }
  root->gameObject()->SetActive(false);
  return panel;
}

// The hint hand over the start panel's buttons, pointing up with its fingertip at the
// button's tutorial point; it lets touches through to the button.
EndGameTutorialPanel* BuildTutorial(Transform* canvas, const StartUpgradePanel& start) {
  RectTransform* root = RectTransform::Create("EndGameTutorialPanel", canvas);
  root->Stretch();
  auto* tutorial = root->gameObject()->AddComponent<EndGameTutorialPanel>();
  for (const auto& [kind, button] : start.group.upgradeButtons)
    tutorial->upgradeButtonDatas.push_back(
        {button, Ref<Transform>(button->transform()->Find("tutorialPoint"))});
  // The one pose: the screen centre, where a hold launches.
  tutorial->tutorialPoses.emplace_back(
      Element("launchPoint", root->transform(), Vector2(0.5f), Vector2(0.f), Vector2(10.f))
          ->transform());
  RectTransform* hand = Element("hand", root->transform(), Vector2(0.5f), Vector2(0.f),
                                Vector2(kHandSize, kHandSize));
  hand->pivot = Vector2(0.42f, 0.96f);  // the fingertip
  AddImage(hand, UiAtlas::Get(UiSprite::kHand), Color::white(), false)->raycastTarget = false;
  auto* breath = hand->gameObject()->AddComponent<BreathScale>();
  breath->scale = 1.12f;
  tutorial->hand = hand->gameObject();
  hand->gameObject()->SetActive(false);
  return tutorial;
}

// A tab of the strip: a control with a label, `x` from the strip's centre.
RectTransform* BuildTab(const char* name, Transform* strip, float x) {
  RectTransform* tab =
      Element(name, strip, Vector2(0.5f), Vector2(x, 0.f), Vector2(kTabWidth, kTabHeight));
  AddImage(tab, Sprite{}, Color::clear(), false);
  tab->gameObject()->AddComponent<Button>();
  return tab;
}

// The start screen's tab strip: UPGRADE on the left, PLAY on the right, the yellow
// highlight behind the one in view. Shown with the start screen (the start panel or the map
// at scene start), hidden when the run starts.
PlayButton* BuildTabs(Transform* canvas, StartUpgradePanel& start) {
  const float width = 2.f * kTabWidth + 20.f;
  RectTransform* strip = Element("startTabs", canvas, Vector2(0.f, 1.f),
                                 Vector2(kTabsLeft + width * 0.5f, -kTabsTop - kTabHeight * 0.5f),
                                 Vector2(width, kTabHeight + 4.f));
  AddImage(strip, Panel(), kPanelColor, true);
  const float half = kTabWidth * 0.5f + 5.f;
  RectTransform* highlight = Element("buttonYellow", strip->transform(), Vector2(0.5f),
                                     Vector2(half, 0.f), Vector2(kTabWidth, kTabHeight - 8.f));
  AddImage(highlight, Panel(), kGold, true)->raycastTarget = false;

  RectTransform* upgradeTab = BuildTab("upgradeTab", strip->transform(), -half);
  RectTransform* playTab = BuildTab("playButton", strip->transform(), half);
  auto* play = playTab->gameObject()->AddComponent<PlayButton>();
  play->button = playTab->gameObject()->GetComponent<Button>();
  play->upgradeTransform = upgradeTab->transform();
  play->buttonYellowTransform = highlight->transform();

  play->upgradeImage = AddImage(Element("icon", upgradeTab->transform(), Vector2(0.f, 0.5f),
                                        Vector2(56.f, 0.f), Vector2(72.f, 72.f)),
                                UiAtlas::Get(UiSprite::kMissile), Color::white(), false);
  play->upgradeText = AddText(Element("label", upgradeTab->transform(), Vector2(0.5f),
                                      Vector2(40.f, 0.f), Vector2(320.f, kTabHeight)),
                              "UPGRADE", 60.f);
  play->upgradeText->outline = false;  // turns black on the highlight
  play->playButtonText =
      AddText(RectTransform::Create("label", playTab->transform()), "PLAY", 72.f);
  play->playButtonText->GetComponent<RectTransform>()->Stretch();
  // Each tab names the view it opens, in both views: the upgrade view clears the play
  // label and shows this one in its place, reading the same.
  RectTransform* back = RectTransform::Create("mapObject", playTab->transform());
  back->Stretch();
  AddText(back, "PLAY", 72.f);
  play->mapObject = back->gameObject();
  back->gameObject()->SetActive(false);

  upgradeTab->gameObject()->GetComponent<Button>()->onClick.AddListener(
      play, &PlayButton::PlayYellowToUpgrade);
  play->button->onClick.AddListener(play, &PlayButton::PlayButtonClickEvent);

  Ref<GameObject> tabs(strip->gameObject());
  const auto show = [tabs] { Extension::SetActive(tabs, true); };
  const auto hide = [tabs] { Extension::SetActive(tabs, false); };
  start.OnStartUpgradePanelOpened.AddListener(show);
  start.OnStartUpgradePanelClosed.AddListener(hide);
  if (MapPanel* map = MapPanel::Find())
    map->OnMapPanelOpened.AddListener(show);
  return play;
}
}  // namespace

GameObject* UpgradePanels::BuildBanner(const nlohmann::json& /*params*/) {
  RectTransform* rect = RectTransform::Create("upgradeBanner", nullptr);
  rect->sizeDelta = Vector2(1000.f, 130.f);
  Text* text = AddText(rect, "", 96.f, kGold);
  text->outlineWidth = 5.f;
  return rect->gameObject();
}

void UpgradePanels::FillTables(UpgradeManager& manager) {
  for (const GunType gun : kGuns) {
    GunLevelList& levels = manager.gunUpgrades[gun];
    levels.gunLevelList.clear();
    const auto& kinds = gun == GunType::MachineGun ? kMachineGunKinds : kRunKinds;
    for (int level = 0; level < kGunLevels; ++level) {
      GunLevel gunLevel;
      // Power climbs 10 a level: 10-20, 20-30, 30-40.
      gunLevel.powerMin = 10.f * static_cast<float>(level + 1);
      gunLevel.powerMax = gunLevel.powerMin + 10.f;
      for (std::size_t k = 0; k < kinds.size(); ++k) {
        Upgrade upgrade;
        upgrade.MaxUpgrade = kMaxUpgrade;
        // Prices start at 100 a level (plus 25 per kind) and rise by half at each purchase;
        // values climb from the level's base in steps of 5.
        int price = 100 * (level + 1) + 25 * static_cast<int>(k);
        for (int n = 0; n <= kMaxUpgrade; ++n) {
          upgrade.upgradePrices.push_back(price);
          price += price / 2;
          upgrade.upgradeValues.push_back(static_cast<float>(10 * (level + 1) + 5 * n));
        }
        gunLevel.upgrades[kinds[k]] = upgrade;
      }
      levels.gunLevelList.push_back(gunLevel);
    }
  }
  manager.upgradeButtonDefault = Panel();
  manager.upgradeGreySprite = EmptySprite();
  // One picture per stat: a bolt for damage, a blast, a target for accuracy, bullets for the
  // fire rate, a clock for the duration.
  const Sprite bolt = UiAtlas::Get(UiSprite::kBolt);
  manager.upgradeSprites = {
      {Kind::damage, bolt},
      {Kind::EXPLOSION, UiAtlas::Get(UiSprite::kBlast)},
      {Kind::ACCURACY, UiAtlas::Get(UiSprite::kTarget)},
      {Kind::DAMAGE, bolt},
      {Kind::FIRERATE, UiAtlas::Get(UiSprite::kBullets)},
      {Kind::DURATION, UiAtlas::Get(UiSprite::kClock)},
  };
  const char* titles[] = {"MISSILE", "TORPEDO", "MINIGUN"};
  const UiSprite weapons[] = {UiSprite::kMissile, UiSprite::kTorpedo, UiSprite::kBullets};
  for (std::size_t i = 0; i < kGuns.size(); ++i)
    manager.guntypeSprites[kGuns[i]] = GunTypeSprites{.bg = Panel(),
                                                      .ribbonSprite = Panel(),
                                                      .gunTypeSprite = UiAtlas::Get(weapons[i]),
                                                      .GunTypeText = titles[i]};
}

UpgradePanels::Panels UpgradePanels::Build(Transform* canvas) {
  if (!Prefabs::Has(kBannerPrefab))
    Prefabs::Register(kBannerPrefab, &UpgradePanels::BuildBanner);
  UpgradeManager* manager = UpgradeManager::Find();
  if (manager == nullptr)
    manager = Scene::Current().FindObjectOfType<UpgradeManager>();
  if (manager != nullptr)
    FillTables(*manager);

  // Start panel: in the lower half, its top just under the screen centre (a tap there
  // launches), the rank badges in its title row.
  auto* start = GameObject::Create("StartUpgradePanel", canvas)->AddComponent<StartUpgradePanel>();
  RectTransform* startRect = start->gameObject()->AddComponent<RectTransform>();
  startRect->Stretch();
  BuildGroup("group", start->transform(), Vector2(0.5f, 0.f), Vector2(0.f, 630.f), kRunKinds,
             UpgradeButtonType::StartUpgradePanel, start->group);
  const Sprite badge = UiAtlas::Get(UiSprite::kCircle);
  for (const GunType gun : kGuns)
    start->rankSprites[gun].ranks.assign(kGunLevels, badge);
  start->currentRankImage = AddImage(Element("currentRank", start->transform(), Vector2(0.5f, 0.f),
                                             Vector2(300.f, 864.f), Vector2(90.f, 90.f)),
                                     badge, kGold, false);
  start->nextRankImage = AddImage(Element("nextRank", start->transform(), Vector2(0.5f, 0.f),
                                          Vector2(430.f, 864.f), Vector2(90.f, 90.f)),
                                  badge, Color(0.6f, 0.6f, 0.65f, 1.f), false);

  // The banner rises from the top of the start panel.
  auto* animator = GameObject::Create("UpgradeAnimator", canvas)->AddComponent<UpgradeAnimator>();
  animator->gameObject()->AddComponent<RectTransform>()->Stretch();
  RectTransform* bannerRef = Element("bannerRef", animator->transform(), Vector2(0.5f, 0.f),
                                     Vector2(0.f, 1030.f), Vector2(10.f, 10.f));
  for (const GunType gun : kGuns)
    animator->upgradeAnimationTransforms[gun] = AnimData{
        Ref<Transform>(bannerRef->transform()), Vector3(0.f), {}, {}, {kBannerPrefab, nullptr}};

  EndGameTutorialPanel* tutorial = BuildTutorial(canvas, *start);
  MainUpgradePanel* main = BuildMainPanel(canvas);
  // The hand points into the start panel: it goes when the panel does.
  Ref<GameObject> hand = tutorial->hand;
  start->OnStartUpgradePanelClosed.AddListener([hand] { Extension::SetActive(hand, false); });
  return {start, main, tutorial, BuildTabs(canvas, *start)};
}

}  // namespace salvo
