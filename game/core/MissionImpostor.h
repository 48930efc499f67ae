#pragma once
// A mission asset's stand-in: shown in place of the detailed meshes from its creation on.
#include "game/core/ImpostorBase.h"

namespace salvo {

class MissionImpostor : public ImpostorBase {
 public:
  void Awake() override { ShowDetailed(false); }
};

}  // namespace salvo
