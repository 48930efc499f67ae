#pragma once
// An upgrade gate: raises the gun level for the rest of the run. It shows what the gun will
// become.
#include "engine/render/SpriteRenderer.h"
#include "game/run/GateBase.h"

namespace salvo {

class UpgradeGate : public GateBase {
 public:
  static constexpr float kSoundVolume = 0.3f;  // the chime when taken
  int upgradeLevelAmount = 1;
  Ref<SpriteRenderer> upgradeImage;

  void Start() override;
  void OnDestroy() override;
  void UpgradeGateSetup(int CurrentGunLevel);
  void ChangeMissileLevel();

 protected:
  void GateEffect() override;

 private:
  bool listening_ = false;
};

}  // namespace salvo
