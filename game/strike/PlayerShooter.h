#pragma once
// Fires the collected missiles at the target: takes the formation over when the strike
// opens, keeps the missile group in front of the camera, sends a volley to the point under
// the crosshair on every accepted press, and closes the strike (leftover missiles to gold,
// confetti on a completed mission) when no missile or no ship is left.
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/TextMesh.h"
#include "game/core/ManagerAccess.h"
#include "game/run/MissileParent.h"
#include "game/strike/TargetData.h"

namespace salvo {

class _3DButton;

class PlayerShooter : public Component, public ManagerAccess<PlayerShooter> {
 public:
  static inline ClassWide<Ref<PlayerShooter>> instance;
  // Null when the scene has none; Get() (ManagerAccess) asserts instead.
  static PlayerShooter* Find() { return instance->get(); }

  // Seconds of a volley's flight, the time to reach handed to the controller, and how far
  // a flying missile turns towards the camera each step.
  static constexpr float kFlightSeconds = 1.f;
  static constexpr float kTimeToReach = 0.4f;
  static constexpr float kTurnToCamera = 0.2f;
  // Money per leftover missile, and the completion's pauses (seconds).
  static constexpr int kGoldPerMissile = 2;

  int missilePerTarget = 3;
  int targetCount = 0;
  std::vector<TargetData> targetTransforms;
  std::vector<Ref<MissileParent>> allMissiles;
  Ref<GameObject> missileCount;
  Ref<TextMesh> missileCountUi;
  Ref<Transform> missilesTransform;  // designer value; nothing depends on it
  float shootPeriod = 0.16f;
  AnimationCurve shootPeriodCurve;
  bool visualPositioned = false;
  Ref<Transform> visual;
  // Raised with the missile group once it is in place in front of the camera.
  Event<Transform*> OnVisualPositioningEnded;
  bool useRandomShooting = false;
  int particleCounter = 0;
  float timeSinceLastHaptic = 0.f;
  float timeSinceLastHapticPeriod = 0.3f;
  bool completeRequested = false;

  PlayerShooter();
  void Awake() override;
  void Update() override;

  float shootTimer() const { return shootTimer_; }
  void SetShootTimer(float seconds) { shootTimer_ = seconds; }

  // The hand-over when the strike opens: every missile, then the finish.
  void GetMissileFromParent(MissileParent* missile);
  void OnGetMissileFromParentFinished();
  void SetTargetCount();
  void VisualPositioning(bool instantCall);
  void VisualPostionEndedInvoke();

  // One press over a button (or over empty sky when `button` is null); at most one is
  // accepted per shot period.
  void OnButtonPressed(_3DButton* button, Vector3 targetPos);
  void PutTargetOnPos(_3DButton* button, const RaycastHit& hit);
  void ShootMissileToTarget(int i, const RaycastHit& hit);
  void RemoveRandomMissile();
  bool isMissileOver() const { return allMissiles.empty(); }
  void OnMissileRemove();
  // Closes the strike once, however often it is asked.
  void CompleteEndGame();

 private:
  Routine CompleteEndGameCR();
  Routine MissileToGoldRoutine();
  void UpdateCounter();
  void OnVolleyArrived(MissileParent* missile, const TargetData& target, Vector3 point);

  float shootTimer_ = 0.16f;
};

}  // namespace salvo
