#include "game/ui/GeneralBackgroundPanel.h"

#include "engine/core/Scene.h"
#include "game/core/Mission.h"
#include "game/ui/CompletePanel.h"
#include "game/ui/FailPanel.h"
#include "game/ui/MapPanel.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/StartUpgradePanel.h"

namespace salvo {

namespace {
void SetActive(const Ref<GameObject>& object, bool active) {
  if (object)
    object->SetActive(active);
}

bool Showing(const Component* panel) {
  return panel != nullptr && panel->gameObject()->activeInHierarchy();
}
}  // namespace

GeneralBackgroundPanel* GeneralBackgroundPanel::Instance() {
  if (!*instance)
    instance = Ref<GeneralBackgroundPanel>(
        Scene::Current().FindObjectOfType<GeneralBackgroundPanel>(true));
  return instance->get();
}

void GeneralBackgroundPanel::SetInstance(GeneralBackgroundPanel* panel) {
  instance = Ref<GeneralBackgroundPanel>(panel);
}

void GeneralBackgroundPanel::Initialize() {
  if (CompletePanel* complete = CompletePanel::Instance())
    complete->OnCompletePanelPresented.AddListener(
        this, &GeneralBackgroundPanel::OnCompletePanelPresented);
  if (FailPanel* fail = FailPanel::Instance())
    fail->OnFailPanelPresented.AddListener(this, &GeneralBackgroundPanel::OnFailPanelPresented);
  if (MapPanel* map = MapPanel::Instance()) {
    map->OnMapPanelOpened.AddListener(this, &GeneralBackgroundPanel::OnMapPanelOpened);
    map->OnMapPanelClosed.AddListener(this, &GeneralBackgroundPanel::OnMapPanelClosed);
  }
  if (SettingsPanel* settings = SettingsPanel::Instance()) {
    settings->OnSettingsPanelOpened.AddListener(this,
                                                &GeneralBackgroundPanel::OnSettingsPanelOpened);
    settings->OnSettingsPanelClosed.AddListener(this,
                                                &GeneralBackgroundPanel::OnSettingsPanelClosed);
  }
  if (StartUpgradePanel* upgrades = StartUpgradePanel::Instance()) {
    upgrades->OnStartUpgradePanelOpened.AddListener(this,
                                                    &GeneralBackgroundPanel::OnUpgradePanelOpened);
    upgrades->OnStartUpgradePanelClosed.AddListener(this,
                                                    &GeneralBackgroundPanel::OnUpgradePanelClosed);
  }
}

void GeneralBackgroundPanel::SetHeader(const char* header) {
  if (BGText)
    BGText->text = header;
}

void GeneralBackgroundPanel::Show(bool visible) {
  gameObject()->SetActive(visible);
}

void GeneralBackgroundPanel::OnCompletePanelPresented() {
  const Mission* mission = Mission::Instance->get();
  SetHeader(mission != nullptr && mission->missionCompleted() ? "MISSION COMPLETED"
                                                              : "ATTACK COMPLETED");
  Show(true);
}

void GeneralBackgroundPanel::OnFailPanelPresented() {
  SetHeader("MISSION FAILED");
  Show(true);
}

void GeneralBackgroundPanel::OnSettingsPanelOpened() {
  BGTextStored = BGText ? BGText->text : std::string();
  SetHeader("SETTINGS");
  Show(true);
  SetActive(settingsBG, true);
}

void GeneralBackgroundPanel::OnSettingsPanelClosed() {
  if (BGText)
    BGText->text = BGTextStored;
  if (!Showing(MapPanel::Instance()))
    SetActive(settingsBG, false);
  if (!wasStartUpgradePanelActive)
    Show(false);
}

void GeneralBackgroundPanel::OnUpgradePanelOpened() {
  SetHeader("UPGRADE");
  Show(true);
  SetActive(upgradeBG, true);
}

void GeneralBackgroundPanel::OnUpgradePanelClosed() {
  SetActive(upgradeBG, false);
  Show(false);
}

void GeneralBackgroundPanel::OnMapPanelOpened() {
  SetHeader("PROGRESS MAP");
  Show(true);
  SetActive(settingsBG, true);
  SetActive(mapBG, true);
}

void GeneralBackgroundPanel::OnMapPanelClosed() {
  SetActive(settingsBG, false);
  SetActive(mapBG, false);
  Show(false);
}

}  // namespace salvo
