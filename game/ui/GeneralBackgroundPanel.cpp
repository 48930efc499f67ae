/*
 * Turns the open and close events of the other panels into one shared backdrop: each opening
 * handler sets the header and activates this object, and the closing ones take down what was put
 * up. Only the settings panel opens over another header, so its handlers save and restore the
 * text. The settings and map handlers share settingsBG, which is why closing one has to consider
 * the other.
 */
#include "game/ui/GeneralBackgroundPanel.h"

#include "game/core/Extension.h"
#include "game/core/Mission.h"
#include "game/ui/CompletePanel.h"
#include "game/ui/FailPanel.h"
#include "game/ui/MapPanel.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/StartUpgradePanel.h"

namespace salvo {

namespace {
bool Showing(const Component* panel) {
  // Tests the whole parent chain, so a panel that is itself active under an inactive parent does
  // not count as showing.
  return panel != nullptr && panel->gameObject()->activeInHierarchy();
}
}  // namespace

void GeneralBackgroundPanel::Initialize() {
  // Each panel is optional: a scene without one simply has no subscription for it.
  if (CompletePanel* complete = CompletePanel::Find())
    complete->OnCompletePanelPresented.AddListener(
        this, &GeneralBackgroundPanel::OnCompletePanelPresented);
  if (FailPanel* fail = FailPanel::Find())
    fail->OnFailPanelPresented.AddListener(this, &GeneralBackgroundPanel::OnFailPanelPresented);
  if (MapPanel* map = MapPanel::Find()) {
    map->OnMapPanelOpened.AddListener(this, &GeneralBackgroundPanel::OnMapPanelOpened);
    map->OnMapPanelClosed.AddListener(this, &GeneralBackgroundPanel::OnMapPanelClosed);
  }
  if (SettingsPanel* settings = SettingsPanel::Find()) {
    settings->OnSettingsPanelOpened.AddListener(this,
                                                &GeneralBackgroundPanel::OnSettingsPanelOpened);
    settings->OnSettingsPanelClosed.AddListener(this,
                                                &GeneralBackgroundPanel::OnSettingsPanelClosed);
  }
  if (StartUpgradePanel* upgrades = StartUpgradePanel::Find()) {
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
  const Mission* mission = Mission::Find();
  // The header is chosen when the event arrives, from the mission's state at that moment; with no
  // mission it reads "ATTACK COMPLETED".
  SetHeader(mission != nullptr && mission->missionCompleted() ? "MISSION COMPLETED"
                                                              : "ATTACK COMPLETED");
  Show(true);
}

void GeneralBackgroundPanel::OnFailPanelPresented() {
  SetHeader("MISSION FAILED");
  Show(true);
}

void GeneralBackgroundPanel::OnSettingsPanelOpened() {
  // Must come before SetHeader, which overwrites the text. Opened over "UPGRADE", for example, the
  // settings keep that word here and put it back on closing.
  BGTextStored = BGText ? BGText->text : std::string();
  SetHeader("SETTINGS");
  Show(true);
  Extension::SetActive(settingsBG, true);
}

void GeneralBackgroundPanel::OnSettingsPanelClosed() {
  if (BGText)
    BGText->text = BGTextStored;
  // The map uses settingsBG as well, so it stays switched on while the map is showing.
  if (!Showing(MapPanel::Find()))
    Extension::SetActive(settingsBG, false);
  // When the upgrade panel was showing as the settings opened, the backdrop stays up behind it
  // with the restored header.
  if (!wasStartUpgradePanelActive)
    Show(false);
}

void GeneralBackgroundPanel::OnUpgradePanelOpened() {
  SetHeader("UPGRADE");
  Show(true);
  Extension::SetActive(upgradeBG, true);
}

void GeneralBackgroundPanel::OnUpgradePanelClosed() {
  Extension::SetActive(upgradeBG, false);
  Show(false);
}

void GeneralBackgroundPanel::OnMapPanelOpened() {
  SetHeader("PROGRESS MAP");
  Show(true);
  // The map needs both layers, and OnMapPanelClosed switches both off again.
  Extension::SetActive(settingsBG, true);
  Extension::SetActive(mapBG, true);
}

void GeneralBackgroundPanel::OnMapPanelClosed() {
  Extension::SetActive(settingsBG, false);
  Extension::SetActive(mapBG, false);
  Show(false);
}

}  // namespace salvo
