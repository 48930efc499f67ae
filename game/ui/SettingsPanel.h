#pragma once
// The settings panel: switches for vibration, sound effects and music, stored at once in
// the preferences and held by GameSettings. Showing the panel pauses the game and puts
// the start upgrade panel and its hint hand away; hiding it brings them back.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/core/SceneDependentSingleton.h"

namespace salvo {

class Animator;

class SettingsPanel : public SceneDependentSingleton<SettingsPanel> {
 public:
  // Each switch: the off button shows while the setting is on, the on button while it is
  // off; the animator (may be empty) has the states "OnSetup", "OffSetup", "ToggleOn" and
  // "ToggleOff".
  Ref<GameObject> vibrationOnButton;
  Ref<GameObject> vibrationOffButton;
  Ref<Animator> vibrationAnimator;
  Color onColor = Color::white();
  Color offColor = Color::white();
  Ref<GameObject> soundOnButton;
  Ref<GameObject> soundOffButton;
  Ref<Animator> soundAnimator;
  Ref<GameObject> musicOnButton;
  Ref<GameObject> musicOffButton;
  Ref<Animator> musicAnimator;

  Event<> OnSettingsPanelOpened;
  Event<> OnSettingsPanelClosed;

  // Whether the start upgrade panel was showing when this panel opened (the shared
  // background panel reads it), and whether this panel hid it and the hint hand.
  bool wasStartUpgradePanelActive = false;
  bool startUpgradeDisabled = false;
  bool endGameHandDisabled = false;

  SettingsPanel();

  // The settings as GameSettings holds them.
  static bool vibration();
  static bool sound();
  static bool music();

  // The switches' buttons: store the setting ("HapticActive", "SoundActive",
  // "MusicActive" = 1 or 0), swap the buttons and play the toggle. Vibration on sends one
  // soft vibration straight to the device; sound on plays the touch sound; music on
  // starts the music, off stops it.
  void SetVibration(bool activate);
  void SetSound(bool activate);
  void SetMusic(bool activate);

  // Shows offButton when state is true, onButton when false, and sets the animator to
  // "OnSetup" or "OffSetup".
  static void ButtonEnableCheck(GameObject* offButton, GameObject* onButton, Animator* animator,
                                bool state);

  // Shown: the switches read the settings, the game pauses, the opened list runs, and the
  // start upgrade panel (unless the map is showing) and the hint hand are hidden.
  void OnEnable() override;
  // Hidden: the game continues, the closed list runs, and what was hidden comes back.
  void OnDisable() override;

 private:
  // Shows the switch's button for `state` and plays onState or offState on the animator.
  static void ShowSwitch(GameObject* offButton, GameObject* onButton, Animator* animator,
                         bool state, const char* onState, const char* offState);
};

}  // namespace salvo
