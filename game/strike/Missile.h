#pragma once
// The visible model of one missile, in the run and in the strike: it follows the
// formation's rotation and scale sources, shows the missile or torpedo models by mission
// kind and the model of the current gun level, and collects the ship pieces its trigger
// volume passes through.
#include <vector>

#include "engine/anim/RotationConstraint.h"
#include "engine/anim/ScaleConstraint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GunType.h"
#include "game/run/MissileMode.h"

namespace salvo {

class Missile : public Component, public PhysicsListener {
 public:
  // A missile hears trigger entries only, so its resting contacts are never tracked.
  Missile() : PhysicsListener(false, false) {}
  // Trail seconds by mode.
  static constexpr float kMissileTrailTime = 0.05f;
  static constexpr float kTorpedoTrailTime = 0.15f;
  // The gun-level pulse: scale factor on x and y, and seconds out and back.
  static constexpr float kPulseScale = 1.8f;
  static constexpr float kPulseSeconds = 0.2f;
  // Seconds between the strike's look steps, and the trail's lengthening factor.
  static constexpr float kLookStepSeconds = 0.1f;
  static constexpr float kTrailLengthening = 8.f;

  Ref<CapsuleCollider> _collider;
  Ref<RotationConstraint> rotationConstraint;
  Ref<ScaleConstraint> scaleConstraint;
  Ref<TrailRenderer> trail;
  MissileMode missileMode = MissileMode::Missile;
  Ref<TrailRenderer> missileTrail;
  Ref<GameObject> missileModeObject;
  Ref<GameObject> torpedoeModeObject;
  Ref<Transform> modeParent;
  GunType gunType = GunType::Missile;
  std::vector<Ref<Rigidbody>> collidedShipPieces;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetMissileMode();
  // The strike: the model looks at the end move's aim point, 0.1 s steps, until it is fired.
  void OnEnteredEndGame();
  void EndGameLookAtUpdate();
  void OnShooted();
  void LengthenTrail();
  // Shows the model of `gunLevel` among the children of `models` and hides the others. A
  // level past the last model (an upgrade gate lifts the run's level one past the stored
  // levels) shows the last one. Returns the model shown, null without children.
  static Transform* ShowLevelModel(Transform* models, int gunLevel);
  void MissileLevelEnable(int gunLevel);
  void MissileLevelEnableWithAnimation(int gunLevel);
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace salvo
