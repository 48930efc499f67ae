#pragma once
// The player's run: moves the formation along the track, turns horizontal drags into
// sideways steering, stages the launch and hands over to the strike at the track's end.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/spline/SplineFollower.h"
#include "engine/time/Routine.h"
#include "engine/tween/Ease.h"
#include "game/core/GunType.h"
#include "game/core/SceneDependentSingleton.h"

namespace salvo {

class MissileManager;
class TimelinePlayer;
class Transform;

class PlayerManager : public SceneDependentSingleton<PlayerManager> {
 public:
  // Distances along the track where the followers start, metres.
  static constexpr double kCamStartDistance = 15.0;
  static constexpr double kPlayerStartDistance = 1.29;
  // Part of the remaining steering distance covered per frame.
  static constexpr float kSteerSmoothing = 0.6f;
  // Degrees torpedoes bank per unit of remaining offset.
  static constexpr float kTorpedoBank = 40.f;
  // Widest screen the drag gain is worked out for, pixels.
  static constexpr int kReferenceScreenWidth = 2048;

  Ref<SplineFollower> splineFollower;
  Ref<SplineFollower> camFollower;
  float xSpeed = 0.02f;        // local units per pixel of drag per second
  bool moveInPlayMode = true;  // designer value; nothing depends on it
  float zSpeed = 12.f;         // metres per second along the track
  float clampValue = 2.f;
  Ease::Type clampEase = Ease::kLinear;
  float clampMin = 1.f, clampMax = 2.5f;
  Ref<Transform> missileRotater;
  Ref<MissileManager> missileManager;
  float scaleMin1 = 0.5f, scaleMax1 = 1.f;
  Ease::Type sideScaleEase = Ease::kOutQuad;
  float scaleMin2 = 1.f, scaleMax2 = 1.f;
  Ease::Type countScaleEase = Ease::kOutQuad;
  Ref<Transform> nativeScaleRefTransform;
  float scaleMin3 = 1.f, scaleMax3 = 1.f;
  Ease::Type countNativeScaleEase = Ease::kOutQuad;
  Touch touch;
  float targetX = -1.f;  // -1: not yet taken from the current position
  Ref<TimelinePlayer> playableDirectorObject;
  Ref<Transform> rocketParent;    // designer value; nothing depends on it
  float rocketParentSpeed = 0.f;  // designer value; nothing depends on it
  Ref<Transform> rocketParentUnderwater;
  float missileCountScale = 1.f;
  float missileSideScale = 1.f;
  Quaternion targetRotation;
  GunType gunType = GunType::Missile;
  float screenMultiplier = 1.f;
  bool fakeStarted = false;
  Quaternion cinematicMissileRot;
  Vector3 cinematicMissilePos{0.f};
  // Raised when the camera's follower reaches the track's end, with the end move's seconds.
  Event<float> OnEndReachedCamEvent;

  PlayerManager();
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void StartCinematicButtonHoldEvent();
  void FakeStartButtonHold();
  void StartRunnerGame();
  void StartGameAir();
  void StartGameUnderwater();
  void MoveForward();
  void StartCinematicAir(bool isFake);
  void StartCinematicUnderwater();
  void FakeSetup();
  void SetReadyScene();
  void PlayRocketLaunchAudio();
  void ToPlayerCam();

  void GateMissilePosUpdate();
  void CountMissileScaleUpdate(int missileCount, int maxMissile);
  void CountNativeMissileScaleUpdate(int missileCount, int maxMissile);
  void EvaluateClamp(int missileCount, int missileMax);

  void OnSplineAssigned();
  void OnEndReached(double percent);
  void OnEndReachedCam(double percent);
  void EndGamePlayerMove();

  // 2048 / width in whole steps (1 for 1025..2048 pixels, 2 for 683..1024, ...), and 1 for
  // screens wider than 2048 pixels, which would otherwise not steer at all.
  static float ScreenMultiplier(int screenWidth);

 private:
  // The part of the start that needs the mission's kind.
  void StartWithMission();
  // One steering step; `simulated` is the start-up pass with the stored touch.
  void Movement(bool simulated);
  Routine PlaceFollowersCR();

  bool waitingForMission_ = false;
};

}  // namespace salvo
