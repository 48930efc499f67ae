/*
 * Stores the three switches, shows their state and pauses the game while the panel is enabled.
 * Each setter saves through Store, gives its own audible or felt effect, then updates the buttons
 * through ShowSwitch. OnEnable and OnDisable form a pair: startUpgradeDisabled and
 * endGameHandDisabled record what opening hid, and closing shows only that again, so an object
 * that was already hidden stays hidden.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/anim/Animator.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyManager.h"
#include "game/services/AudioManager.h"
#include "game/services/Haptics.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/EndGameTutorialPanel.h"
#include "game/ui/GameSettings.h"
#include "game/ui/GeneralBackgroundPanel.h"
#include "game/ui/StartUpgradePanel.h"

namespace salvo {

namespace {

// Stores a switch (1 on, 0 off) and the run-time copy GameSettings holds.
void Store(const char* key, bool& field, bool value) {
  Prefs::SetInt(key, value ? 1 : 0);
  MoneyManager::SaveWithMoney({key});
  // The reference points into GameSettings, so vibration(), sound() and music() return the new
  // value from here on.
  field = value;
}

// False for an empty reference too, and for an active object under an inactive parent.
bool Showing(const Ref<GameObject>& object) {
  return object && object->activeInHierarchy();
}

GameObject* StartPanelObject() {
  StartUpgradePanel* panel = StartUpgradePanel::Find();
  return panel != nullptr ? panel->gameObject() : nullptr;
}

GameObject* HintHand() {
  EndGameTutorialPanel* tutorial = EndGameTutorialPanel::Find();
  return tutorial != nullptr ? tutorial->hand.get() : nullptr;
}

}  // namespace

SettingsPanel::SettingsPanel() {
  // Each list starts with a listener that does nothing, so neither is empty when it is first
  // invoked.
  OnSettingsPanelOpened.AddListener([] {});
  OnSettingsPanelClosed.AddListener([] {});
}

bool SettingsPanel::vibration() {
  return GameSettings::Get().HapticActive;
}

bool SettingsPanel::sound() {
  return GameSettings::Get().SoundActive;
}

bool SettingsPanel::music() {
  return GameSettings::Get().MusicActive;
}

void SettingsPanel::ShowSwitch(GameObject* offButton, GameObject* onButton, Animator* animator,
                               bool state, const char* onState, const char* offState) {
  // The visible button is the one for the opposite choice: with state true the player sees the
  // button that turns the setting off. Each of the three parts is optional and is skipped when
  // null.
  if (offButton != nullptr)
    offButton->SetActive(state);
  if (onButton != nullptr)
    onButton->SetActive(!state);
  if (animator != nullptr)
    animator->Play(state ? onState : offState);
}

void SettingsPanel::ButtonEnableCheck(GameObject* offButton, GameObject* onButton,
                                      Animator* animator, bool state) {
  // OnEnable uses this form to show a setting that has not changed; the setters play the toggle
  // states instead.
  ShowSwitch(offButton, onButton, animator, state, "OnSetup", "OffSetup");
}

void SettingsPanel::SetVibration(bool activate) {
  Store("HapticActive", GameSettings::Get().HapticActive, activate);
  // Straight to the device: the haptic engine's spacing rule must not swallow the proof.
  if (activate)
    Haptics::Play(HapticTypes::SoftImpact);
  ShowSwitch(vibrationOffButton.get(), vibrationOnButton.get(), vibrationAnimator.get(), activate,
             "ToggleOn", "ToggleOff");
}

void SettingsPanel::SetSound(bool activate) {
  Store("SoundActive", GameSettings::Get().SoundActive, activate);
  if (activate)
    AudioManager::PlaySound(AudioClipKeys::touch, 0.3f);
  ShowSwitch(soundOffButton.get(), soundOnButton.get(), soundAnimator.get(), activate, "ToggleOn",
             "ToggleOff");
}

void SettingsPanel::SetMusic(bool activate) {
  Store("MusicActive", GameSettings::Get().MusicActive, activate);
  // Unlike the other two switches, turning this one off also has to act, because music may already
  // be playing.
  if (activate)
    AudioManager::PlayMusic();
  else
    AudioManager::StopMusic();
  ShowSwitch(musicOffButton.get(), musicOnButton.get(), musicAnimator.get(), activate, "ToggleOn",
             "ToggleOff");
}

void SettingsPanel::OnEnable() {
  ButtonEnableCheck(vibrationOffButton.get(), vibrationOnButton.get(), vibrationAnimator.get(),
                    vibration());
  ButtonEnableCheck(soundOffButton.get(), soundOnButton.get(), soundAnimator.get(), sound());
  ButtonEnableCheck(musicOffButton.get(), musicOnButton.get(), musicAnimator.get(), music());
  if (GameManager* game = GameManager::Find())
    game->PauseGame();

  GameObject* startPanel = StartPanelObject();
  // Taken before anything is hidden: once the start panel is set inactive below, the same test
  // would give false.
  const bool startShowing = startPanel != nullptr && startPanel->activeInHierarchy();
  wasStartUpgradePanelActive = startShowing;
  // The background panel stays up on close when the start screen's upgrades come back.
  if (GeneralBackgroundPanel* background = GeneralBackgroundPanel::Find())
    background->wasStartUpgradePanelActive = startShowing;
  // Listeners run with wasStartUpgradePanelActive already set, but before the start panel and the
  // hand are hidden.
  OnSettingsPanelOpened.Invoke();

  const CanvasManager* canvas = CanvasManager::Find();
  // With the map showing, the start panel is left alone and startUpgradeDisabled stays false, so
  // OnDisable has nothing to bring back.
  const bool mapShowing = canvas != nullptr && Showing(canvas->mapPanel);
  if (!startShowing || mapShowing)
    return;
  // Hidden for a moment, not closed: the background panel must not hear of it.
  if (StartUpgradePanel* upgrades = startPanel->GetComponent<StartUpgradePanel>())
    upgrades->awakeDisable = true;
  startPanel->SetActive(false);
  startUpgradeDisabled = true;
  // Looked at only once the start panel has been hidden, which is why OnDisable can test the
  // hand's flag after the early return on startUpgradeDisabled.
  GameObject* hand = HintHand();
  if (hand != nullptr && hand->activeInHierarchy()) {
    hand->SetActive(false);
    endGameHandDisabled = true;
  }
}

void SettingsPanel::OnDisable() {
  if (GameManager* game = GameManager::Find())
    game->ContinueGame();
  OnSettingsPanelClosed.Invoke();
  if (!startUpgradeDisabled)
    return;
  // Cleared before the panel is looked up, so one hiding is undone at most once, even if the panel
  // can no longer be found.
  startUpgradeDisabled = false;
  if (GameObject* startPanel = StartPanelObject())
    startPanel->SetActive(true);
  if (endGameHandDisabled) {
    endGameHandDisabled = false;
    if (GameObject* hand = HintHand())
      hand->SetActive(true);
  }
}

}  // namespace salvo
