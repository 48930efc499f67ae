#pragma once
// A moment of slow motion when the last ship of the target goes: game time runs at
// `timeScale` for `seconds` of real time, then at 1 again. Only game time slows (the
// interface and the camera's shake run on real time). A pause during it (time scale 0)
// holds the slow motion, which ends once the game runs again; a time scale someone else
// set in the meantime is left alone.
#include "engine/core/Component.h"

namespace salvo {

class StrikeSlowMotion : public Component {
 public:
  float timeScale = 0.3f;
  float seconds = 1.f;

  // The shooter's slow motion, or null.
  static StrikeSlowMotion* Find();
  // Starts it when the game runs at full speed; nothing otherwise.
  void Begin();
  bool running() const { return running_; }

  void Update() override;
  void OnDisable() override;

 private:
  bool running_ = false;
  float elapsed_ = 0.f;
};

}  // namespace salvo
