#pragma once
// A warship's return fire as the run ends: when the camera reaches the track's end the ship
// duels with the formation, which gives up some missiles, and answers with a volley of its
// own from its launch points. The strike input is off until that volley has struck.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace salvo {

class BattleshipFire : public Component {
 public:
  // The volley's explosion at the formation.
  static constexpr int kExplosionParticles = 100;
  static constexpr float kExplosionSeconds = 2.f;

  Ref<Transform> collisionTransform;
  std::vector<Ref<Transform>> missileOutPosTransforms;
  float battleshipReachTime = 1.f;  // seconds
  int minMissileCount = 2;
  int maxMissileCount = 5;

  void OnEnable() override;
  void OnDisable() override;

  void OnCameraReachedEnd(float easeTime);
  void BattleshipHitRequest();
  void FireBattleshipMissiles();
  void DoMissileCollision();
};

}  // namespace salvo
