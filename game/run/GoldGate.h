#pragma once
// A gold gate: five coins fly from the gate to the money counter, each paying a fifth of the
// gate's amount (whole money only) when it lands.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "engine/ui/TextMesh.h"
#include "game/run/GateBase.h"

namespace salvo {

class GoldGate : public GateBase {
 public:
  static constexpr float kSoundVolume = 0.3f;  // the chime when taken
  static constexpr int kCoins = 5;
  static constexpr float kCoinInterval = 0.02f;  // seconds between coins

  int goldAmount = 10;
  Ref<TextMesh> goldAmountTxt;
  Ref<Transform> goldGivePos;

  void Start() override;
  void GiveMoneyToPlayer();
  // Runs on the display's object, so the coins keep coming after the gate is hidden.
  Routine GiveMoneyToPlayerCR();

 protected:
  void GateEffect() override;
};

}  // namespace salvo
