/*
 * Loads three switches from stored integers once the base class has settled whether this copy
 * stays; a stored value other than 1 reads as off.
 */
#include "game/ui/GameSettings.h"

#include "engine/storage/Prefs.h"

namespace salvo {

void GameSettings::Awake() {
  SceneIndependentSingleton<GameSettings>::Awake();
  if (willDestroy)
    return;
  SoundActive = Prefs::GetInt("SoundActive", 1) == 1;
  HapticActive = Prefs::GetInt("HapticActive", 1) == 1;
  MusicActive = Prefs::GetInt("MusicActive", 1) == 1;
}

}  // namespace salvo
