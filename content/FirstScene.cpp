/*
 * Leaves all the work to a loader component on one new object.
 */
#include "content/FirstScene.h"

#include "engine/core/GameObject.h"
#include "game/core/GameSceneLoader.h"

namespace salvo {

void FirstScene::Build() {
  GameObject::Create("GameSceneLoader")->AddComponent<GameSceneLoader>();
}

}  // namespace salvo
