#pragma once
// The camera director. For now only the opening camera the mission loader chooses, the
// player's virtual camera and the moment the strike opens.
#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/vcam/VirtualCamera.h"

namespace salvo {

class CameraManager : public Component {
 public:
  enum class Opening { None, InitialAir, InitialUnderwater, FPSPlayer };

  static inline ClassWide<Ref<CameraManager>> Instance;

  Ref<VirtualCamera> PlayerCam;
  // The opening camera last asked for; the camera moves come with the director.
  Opening opening = Opening::None;
  bool enteredEndGame = false;

  void Awake() override { Instance = Ref<CameraManager>(this); }

  void ToInitialAirCam() { opening = Opening::InitialAir; }
  void ToInitialUnderwaterCam() { opening = Opening::InitialUnderwater; }
  void ToFPSPlayerCam() { opening = Opening::FPSPlayer; }
  void OnEnteredEndGame() { enteredEndGame = true; }

  // Seconds of every end move.
  float easeTime = 1.f;
  void ToPlayerCamInstant() {}
  Routine ToPlayerCamInstantCR(float /*seconds*/) { co_return; }
  void ToOldPlayerCam() {}
  void EndGameMoving() {}
  void EndGameMovingCamp() {}
};

}  // namespace salvo
