/*
 * Reloads the active scene over several frames. ReloadScene first tells the audio and money
 * managers, then starts a routine that marks the old track and mission for release before it
 * begins the load.
 */
#include "game/core/MySceneManager.h"

#include "engine/core/SceneManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MissionManager.h"
#include "game/core/MoneyManager.h"
#include "game/services/AudioManager.h"

namespace salvo {

void MySceneManager::ReloadScene(bool missionChange, bool levelChange) {
  if (AudioManager* audio = AudioManager::Find())
    audio->OnSceneReload();
  if (MoneyManager* money = MoneyManager::Find())
    money->OnSceneReload();
  ReloadSceneAsync(missionChange, levelChange);
}

void MySceneManager::ReloadSceneAsync(bool missionChange, bool levelChange) {
  // The name is passed by value, so the routine keeps its own copy across frames.
  StartCoroutine(
      ReloadSceneAsyncCoroutine(SceneManager::ActiveSceneName(), missionChange, levelChange));
}

Routine MySceneManager::ReloadSceneAsyncCoroutine(std::string sceneName, bool missionChange,
                                                  bool levelChange) {
  if (levelChange)
    LevelManager::ReadyToReleaseLevel();
  if (missionChange)
    if (MissionManager* missions = MissionManager::Find())
      missions->ReadyToReleaseMission();
  auto operation = SceneManager::LoadSceneAsync(sceneName);
  // Checking once a frame lets the game go on while the load runs.
  while (!operation->isDone()) {
    co_await NextFrame();
  }
}

}  // namespace salvo
