#pragma once
// The camera director on the real camera: switches the virtual cameras through the phases
// of an attempt (opening shot, player camera, the end move that frames the target), shakes
// the player camera and hands the camera to the strike look when the strike opens. Every
// switch hands out a priority one above the last, so the latest switch always wins.
#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/OutlineRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/vcam/VirtualCameraBrain.h"
#include "game/core/ManagerAccess.h"

namespace salvo {

class CameraManager : public Component, public ManagerAccess<CameraManager> {
 public:
  static inline ClassWide<Ref<CameraManager>> Instance;
  // Null when the scene has none; Get() (ManagerAccess) asserts instead.
  static CameraManager* Find() { return Instance->get(); }

  // Draws the outlines of targets; targets may set its strategy (normally the one on this
  // object).
  Ref<OutlineRenderer> outliner;

  // The brain whose default blend the switches change (normally the one on this object).
  Ref<VirtualCameraBrain> cameraBrain;
  // Celebration shown by the shooter.
  Ref<GameObject> confetti;
  Ref<VirtualCamera> FPSPlayerCam;
  // Aim references of the boat mode and its enemies.
  Ref<Transform> FPSShootPos;
  Ref<BoxCollider> FPSShootPosCollider;
  Ref<Transform> FPSShootLookPos;
  Ref<Transform> FPSShootPosTarget;
  Ref<Transform> enemyIndicator;
  Ref<VirtualCamera> PlayerCam;
  // Alternate player camera of the launch cinematic.
  Ref<VirtualCamera> PlayerCamOld;
  Ref<VirtualCamera> InitialCam;
  Ref<VirtualCamera> InitialUnderwaterCam;
  Ref<VirtualCamera> followCam;
  Ref<VirtualCamera> underwaterFollowCam;
  Ref<Transform> waterLevel;  // designer reference; nothing here reads it
  // Look target the strike's missiles read.
  Ref<Transform> endGameLookPos;
  // World height followCam sinks to, and over how many seconds.
  float moveY = 0.f;
  float moveYTime = 1.f;
  Ref<Camera> mainCam;
  bool camOnPlayer = true;  // designer flag; nothing here reads it
  // The brain on this object, found when created.
  Ref<VirtualCameraBrain> brain;
  BlendDefinition blendDef;  // designer value; nothing here reads it
  // Last priority handed out.
  int priorityCounter = 20;
  // PlayerCam's follow offset saved before the first shake.
  Vector3 cachedFollowOffset{0.f};
  Tween shakeTween;
  // End-move offsets of ship missions (a mission's non-zero offsets replace them), camps
  // and moving camps; metres, the aim offset in the look-at target's axes.
  Vector3 followOffset{0.f, 4.3776f, -5.36f};
  Vector3 trackedObjectOffset{0.f, 0.f, 9.36f};
  Vector3 followOffsetCamp{0.f, 4.3776f, -5.36f};
  Vector3 trackedObjectOffsetCamp{0.f, 0.f, 9.36f};
  Vector3 followOffsetMovingCamp{0.f, 4.3776f, -5.36f};
  // The moving camp's aim offset; kept here until the moving camps carry their own.
  Vector3 trackedObjectOffsetMovingCamp{0.f, 0.f, 9.36f};
  // Seconds and curve of every end move.
  float easeTime = 1.5f;
  Ease::Type ease = Ease::kInOutSine;

  // Becomes the Instance and finds the brain, camera and outline renderer on this object.
  void Awake() override;

  // --- camera switches ---
  void ToInitialAirCam();
  void ToInitialUnderwaterCam();
  void ToFPSPlayerCam();
  void ToPlayerCamInstant();
  // Blends to PlayerCam linearly over t seconds, then puts the previous blend time back.
  Routine ToPlayerCamInstantCR(float t);
  void ToPlayerCam();
  // PlayerCamOld now, PlayerCam 0.4 s later.
  void ToOldPlayerCam();
  void ToFollowCam();
  void ToUnderwaterFollowCam();
  void EnableCameraBrain();

  // The strike opens: the brain stops, so the real camera stays where the end move left it.
  void OnEnteredEndGame();

  // --- end moves at the end of the track ---
  void EndGameMoving();
  // Sets the end move's offsets (and the strike look's focus and ray length) so every ship
  // of the target is in view at the strike, on this screen.
  void FrameTarget();
  void EndGameMovingCamp();
  // Also hands PlayerCam's look-at target to the camp's tanks under tankParent.
  void EndGameMovingMovableCamp(Transform* tankParent);

  // A short shake of PlayerCam's follow offset; does nothing while one plays.
  void ShakePlayerCamera();
  // Tweens the real camera's vertical field of view (degrees) over `duration` seconds; the
  // brain writes its lens every frame, so this is for when the brain is off (the strike).
  Tween DOFOV(float value, float duration);

 private:
  // Gives `camera` the next priority; false (and logged) when the camera is not set.
  bool SwitchTo(VirtualCamera* camera, const char* name);
  void SetBlend(BlendStyle style, float seconds);
  // Puts the real camera at the camera's pose (the brain shows it from there).
  void PlaceAt(VirtualCamera* camera);
  // False (and logged) without a player camera.
  bool HasPlayerCam() const;
  // Tweens PlayerCam's follow and aim offsets over easeTime; returns the aim tween.
  Tween MoveOffsets(Vector3 follow, Vector3 tracked);
};

}  // namespace salvo
