#pragma once
// Starts every new attempt by loading the gameplay scene again, handing the mission and
// track handles over for release as the reload asks.
#include <string>

#include "game/core/SceneDependentSingleton.h"

namespace salvo {

class MySceneManager : public SceneDependentSingleton<MySceneManager> {
 public:
  // missionChange: the next mission follows; levelChange: the next track follows.
  void ReloadScene(bool missionChange, bool levelChange);
  void ReloadSceneAsync(bool missionChange, bool levelChange);
  Routine ReloadSceneAsyncCoroutine(std::string sceneName, bool missionChange, bool levelChange);
};

}  // namespace salvo
