#pragma once
// The underwater launch cinematic's torpedo launcher: shows the torpedo of the player's gun
// level (its children, one per level in order) with its propeller still until the shot,
// opens and closes the lid, celebrates an upgrade, and gives the underwater launch its
// durations. The timeline's moves run on fixed durations.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Vector.h"
#include "game/core/SceneDependentSingleton.h"
#include "game/ui/easyRotate.h"

namespace salvo {

class UnderwaterCinematic : public SceneDependentSingleton<UnderwaterCinematic> {
 public:
  // Seconds of the launcher's move, and of the blend to the player camera, at the launch.
  float UnderwaterCinematicTime = 1.f;
  float UnderwaterCameraTime = 1.f;
  // The shown torpedo's propeller (the first spinner beneath it), still until the shot.
  Ref<easyRotate> activePropeller;
  Ref<Transform> lastActivatedTorpedoeTransform;
  Ref<ParticleSystem> confetti;
  Ref<Transform> torpedoeLid;
  Vector3 localPosTorpedoeLidOutside{0.f};
  Vector3 localPosTorpedoeLidInside{0.f};

  void Start() override { ShowCurrentLevel(); }

  // The torpedo leaves: its propeller starts turning.
  void OnTorpedoeShot();
  // The stored level was just raised: show its torpedo, pop it in, play the confetti and
  // close the lid.
  void OnGunUpgraded();

  void FullRotateObject(Transform* t);
  void FullRotateObjectZ(Transform* t);
  // Each jump ends by opening the lid.
  void DoJumpObject(Transform* t);
  void DoJumpObjectWorldSpace(Transform* t);

 private:
  void ShowCurrentLevel();
  void JumpThenOpenLid(Transform* t, bool worldSpace);
  void OpenLid();
  void MoveLid(const Vector3& localPosition);
};

}  // namespace salvo
