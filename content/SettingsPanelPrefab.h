#pragma once
// Designer content of the settings: a gear button in the top-left corner that opens the
// settings panel, and the panel itself (hidden at start): a card with the vibration, sound
// and music switches and a close button over a dimmed screen that shields the game.

namespace salvo {

class SettingsPanel;
class Transform;

class SettingsPanelPrefab {
 public:
  // Builds the gear button and the panel under `canvas` (the canvas root's transform) and
  // makes the panel the scene's settings panel. Build it after any full-screen control so
  // the gear lies on top.
  static SettingsPanel* Build(Transform* canvas);
};

}  // namespace salvo
