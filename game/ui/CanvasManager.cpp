#include "game/ui/CanvasManager.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/core/Extension.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Mission.h"
#include "game/core/MissionManager.h"
#include "game/core/MissionTypeUtil.h"
#include "game/services/Pool.h"
#include "game/strike/PlayerShooter.h"
#include "game/ui/GeneralBackgroundPanel.h"
#include "game/ui/MapPanel.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/StartUpgradePanel.h"

namespace salvo {

namespace {
bool Visible(const Ref<GameObject>& object) {
  return object && object->activeSelf();
}

// A content-set reference becomes its class's scene instance; an empty one is filled from
// the scene (hidden panels included).
template <class Panel>
void Register(Ref<Panel>& field) {
  if (field)
    Panel::SetInstance(field.get());
  else
    field = Ref<Panel>(Panel::Instance());
}

bool FirstPersonGameRunning() {
  const GameManager* game = GameManager::Instance();
  return game != nullptr && game->FPSGameStarted;
}
}  // namespace

void CanvasManager::Awake() {
  SceneDependentSingleton::Awake();
  if (instance->get() != this)
    return;
  Extension::SetActive(whiteScreen, true);
  Register(failPanel);
  Register(completePanel);
  Register(generalBackgroundPanel);
  MapPanel* map = mapPanel ? mapPanel->GetComponent<MapPanel>() : MapPanel::Instance();
  if (map != nullptr) {
    MapPanel::SetInstance(map);
    mapPanel = Ref<GameObject>(map->gameObject());
  }
  if (generalBackgroundPanel)
    generalBackgroundPanel->Initialize();
  if (*MissionManager::shouldOpenMapPanel && MissionManager::GetMissionID() != 0 &&
      map != nullptr) {
    Extension::SetActive(guide, false);
    map->OnMapPanelClosed.AddListener(this, &CanvasManager::OnMapPanelClosed);
  }
  if (SettingsPanel* settings = SettingsPanel::Instance()) {
    settings->OnSettingsPanelOpened.AddListener(this, &CanvasManager::OnSettingsPanelOpened);
    settings->OnSettingsPanelClosed.AddListener(this, &CanvasManager::OnSettingsPanelClosed);
  }
}

void CanvasManager::Start() {
  if (missionImage)
    if (const MapPanel* map = MapPanel::Instance())
      missionImage->sprite = map->MissionSprite(MissionManager::GetMissionID());
  if (completePanel)
    completePanel->OnCompletePanelPresented.AddListener(this,
                                                        &CanvasManager::OnCompletePanelPresented);
}

void CanvasManager::DOMoneyTextPop() {
  ++moneyPops;
  if (!moneyCount)
    return;
  Transform* counter = moneyCount->transform();
  Tweens::Kill(counter, true);
  DOPunchScale(counter, Vector3(moneyPopScale, moneyPopScale, 0.f), moneyPopSeconds, 1);
}

void CanvasManager::OnLevelLoaded() {
  Extension::SetActive(whiteScreen, false);
  const MissionManager* missions = MissionManager::Instance();
  if (LevelManager::GetLevelID() == 0 && missions != nullptr && missions->currentMissionIndex == 0)
    if (StartUpgradePanel* upgrades = StartUpgradePanel::Instance())
      upgrades->gameObject()->SetActive(false);
  const Mission* mission = missions != nullptr ? missions->currentMission.get() : nullptr;
  if (mission != nullptr && MissionTypeUtil::IsRunnerMission(mission->missionType)) {
    Extension::SetActive(healthUiParent, false);
    Extension::SetActive(rocketUiParent, false);
  }
}

void CanvasManager::OnEnteredEndGame() {
  Extension::SetActive(battleShipUI, true);
  Extension::SetActive(targetUi, true);
  if (PlayerShooter* shooter = PlayerShooter::instance->get())
    shooter->SetShootTimer(shooter->shootPeriod);
  Extension::SetActive(targetObject, true);
  const Mission* mission = Mission::Instance->get();
  if (EndGameGameHeader && mission != nullptr)
    EndGameGameHeader->text = mission->EndGameHeader;
}

void CanvasManager::OnCompletePanelPresented() {
  Extension::SetActive(battleShipUI, false);
}

void CanvasManager::OnMapPanelClosed() {
  Extension::SetActive(guide, true);
}

void CanvasManager::OnSettingsPanelOpened() {
  if (!FirstPersonGameRunning())
    return;
  Extension::SetActive(targetObject, false);
  Extension::SetActive(healthUiParent, false);
  Extension::SetActive(target, false);
  releaseTextActive = Visible(releaseText);
  Extension::SetActive(releaseText, false);
}

void CanvasManager::OnSettingsPanelClosed() {
  if (!FirstPersonGameRunning())
    return;
  Extension::SetActive(targetObject, true);
  Extension::SetActive(healthUiParent, true);
  Extension::SetActive(target, true);
  if (releaseTextActive)
    Extension::SetActive(releaseText, true);
}

void CanvasManager::OpenAirForceFixedKill(bool isOpen) {
  Extension::SetActive(airForceFixedKill, isOpen);
  if (airForceFixedKillCountText)
    airForceFixedKillCountText->text = std::to_string(0);
}

void CanvasManager::MoneyAnimation(const Transform* refPos, std::function<void()> onComplete) {
  // Seconds of each half of the flight, and its first sideways hop in canvas units.
  constexpr float kMinSeconds = 0.3f, kMaxSeconds = 0.6f, kHop = 70.f;
  Pool* pool = Pool::Instance();
  Camera* camera = Camera::main();
  GameObject* icon = pool != nullptr && refPos != nullptr ? pool->Get("MoneyImage") : nullptr;
  RectTransform* rect = icon != nullptr ? icon->GetComponent<RectTransform>() : nullptr;
  if (rect == nullptr || camera == nullptr) {
    if (icon != nullptr)
      pool->SendBack(icon);
    if (onComplete)
      onComplete();
    return;
  }
  icon->transform()->SetParent(transform(), false);
  const Vector3 screen = camera->WorldToScreenPoint(refPos->position());
  rect->SetScreenPosition(Vector2(screen.x, screen.y));
  const float seconds = Random::Range(kMinSeconds, kMaxSeconds);
  const Canvas* canvas = GetComponentInParent<Canvas>();
  const float pixels = canvas != nullptr ? canvas->scaleFactor() : 1.f;
  const Vector2 hop(Random::Range(-kHop, kHop), Random::Range(-kHop, kHop));
  auto get = [rect] { return Vector3(rect->screenPosition(), 0.f); };
  auto set = [rect](Vector3 p) { rect->SetScreenPosition(Vector2(p.x, p.y)); };
  Ref<GameObject> flying(icon);
  Ref<RectTransform> holder = MoneyHolder;
  Tweens::To(rect, get, set, get() + Vector3(hop * pixels, 0.f), seconds)
      .OnComplete([rect, get, set, seconds, flying, holder, onComplete] {
        if (!flying)
          return;
        const Vector2 end = holder ? holder->screenPosition() : Vector2(0.f);
        Tweens::To(rect, get, set, Vector3(end, 0.f), seconds)
            .SetEase(Ease::kOutSine)
            .OnComplete([flying, onComplete] {
              if (flying && Pool::Instance() != nullptr)
                Pool::Instance()->SendBack(flying.get());
              if (onComplete)
                onComplete();
            });
      });
}

std::vector<std::pair<std::string, std::string>> CanvasManager::VisibleTexts() const {
  std::vector<std::pair<std::string, std::string>> texts;
  auto add = [&texts](std::string name, const Ref<Text>& text) {
    if (text && text->isActiveAndEnabled())
      texts.emplace_back(std::move(name), text->text);
  };
  add("moneyCount", moneyCount);
  add("levelText", levelText);
  add("nextLevelText", nextLevelText);
  add("EndGameGameHeader", EndGameGameHeader);
  add("airForceFixedKillCountText", airForceFixedKillCountText);
  if (generalBackgroundPanel)
    add("BGText", generalBackgroundPanel->BGText);
  for (const ResultPanel* panel : {static_cast<const ResultPanel*>(completePanel.get()),
                                   static_cast<const ResultPanel*>(failPanel.get())})
    if (panel != nullptr) {
      add("missileTxt", panel->missileTxt);
      add("rewardsTxt", panel->rewardsTxt);
      add("missileCountTxt", panel->missileCountTxt);
      add("killsTxt", panel->killsTxt);
    }
  if (const MapPanel* map = MapPanel::Instance()) {
    add("missionHeaderTxt", map->missionHeaderTxt);
    // One per card, left to right: missionText0, missionText1, ...
    for (std::size_t i = 0; i < map->mapButtons.size(); ++i)
      if (const MapButton* card = map->mapButtons[i].get())
        add("missionText" + std::to_string(i), card->missionText);
  }
  return texts;
}

std::vector<std::string> CanvasManager::VisiblePanels() const {
  std::vector<std::string> panels;
  auto add = [&panels](const char* name, const Component* panel) {
    if (panel != nullptr && panel->gameObject()->activeInHierarchy())
      panels.emplace_back(name);
  };
  add("generalBackgroundPanel", generalBackgroundPanel.get());
  add("completePanel", completePanel.get());
  add("failPanel", failPanel.get());
  add("mapPanel", MapPanel::Instance());
  return panels;
}

}  // namespace salvo
