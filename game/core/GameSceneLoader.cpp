/*
 * Starts an asynchronous load of the gameplay scene and polls it once a frame until it finishes.
 */
#include "game/core/GameSceneLoader.h"

#include "engine/core/SceneManager.h"

namespace salvo {

void GameSceneLoader::Start() {
  StartCoroutine(LoadGameScene());
}

Routine GameSceneLoader::LoadGameScene() {
  auto operation = SceneManager::LoadSceneAsync(kGameSceneName);
  while (!operation->isDone()) {
    co_await NextFrame();
  }
}

}  // namespace salvo
