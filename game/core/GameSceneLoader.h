#pragma once
// The first scene's only job: load the gameplay scene.
#include "engine/core/Component.h"

namespace salvo {

class GameSceneLoader : public Component {
 public:
  static constexpr const char* kGameSceneName = "GameScene";

  void Start() override;

 private:
  Routine LoadGameScene();
};

}  // namespace salvo
