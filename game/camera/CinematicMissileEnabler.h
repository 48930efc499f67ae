#pragma once
// The air launch cinematic's missile: shows the model of the player's gun level (its
// children, one per level in order), pops in and celebrates an upgrade, and offers the jump and
// spin moves its timeline calls. Their durations follow the game-time scale.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "game/core/SceneDependentSingleton.h"

namespace salvo {

class CinematicMissileEnabler : public SceneDependentSingleton<CinematicMissileEnabler> {
 public:
  // The model shown (null when the stored level has no model).
  Ref<Transform> lastActivatedMissileTransform;
  Ref<ParticleSystem> confetti;

  void Start() override { ShowCurrentLevel(); }

  // The stored level was just raised: show its model, pop it in and play the confetti.
  void OnGunUpgraded();

  void FullRotateObject(Transform* t);
  void FullRotateObjectZ(Transform* t);
  void DoJumpObject(Transform* t);
  void DoJumpObjectWorldSpace(Transform* t);

 private:
  void ShowCurrentLevel();
};

}  // namespace salvo
