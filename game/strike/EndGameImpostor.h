#pragma once
// Stands in for the strike target before the run: the light model shows (and the extra
// objects hide) until 2 s after the run starts.
#include <vector>

#include "engine/time/Routine.h"
#include "game/core/ImpostorBase.h"

namespace salvo {

class EndGameImpostor : public ImpostorBase {
 public:
  static constexpr float kShowAfterRunSeconds = 2.f;

  std::vector<Ref<GameObject>> extraObjectsToDisable;

  void Start() override;

 private:
  Routine SwapCR();
};

}  // namespace salvo
