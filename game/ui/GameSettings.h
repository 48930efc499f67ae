#pragma once
// The player's settings held for the whole application run: sound effects, vibration and
// music switched on or off. Loaded once from the stored preferences when created (1 = on,
// absent = on); the settings panel writes them back.
#include "game/core/SceneIndependentSingleton.h"

namespace salvo {

class GameSettings : public SceneIndependentSingleton<GameSettings> {
 public:
  bool SoundActive = true;
  bool HapticActive = true;
  bool MusicActive = true;

  // Reads "SoundActive", "HapticActive" and "MusicActive" (default 1) unless this copy
  // destroys itself.
  void Awake() override;
};

}  // namespace salvo
