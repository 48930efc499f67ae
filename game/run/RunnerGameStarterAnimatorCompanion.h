#pragma once
// Sits on the launch cinematic's animated object: the cinematic's closing event starts the
// run, unless the mission still waits behind the loading screen (the warm-up launch).
#include "engine/core/Component.h"

namespace salvo {

class RunnerGameStarterAnimatorCompanion : public Component {
 public:
  void StartGameAnimationEvent();
};

}  // namespace salvo
