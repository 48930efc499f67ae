#pragma once
// The player's missile formation: a main missile and every clone on rings around it, built
// once when the run scene starts; only as many are shown as the player owns. Gates and
// hazards change the count, the strike takes the open missiles over at the track's end.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/TextMesh.h"
#include "game/core/SceneDependentSingleton.h"
#include "game/run/MissileMode.h"
#include "game/run/MissileParent.h"
#include "game/run/MissilePosData.h"

namespace salvo {

class BattleshipFire;
class Missile;

class MissileManager : public SceneDependentSingleton<MissileManager> {
 public:
  // Message of the sideways placement when the designer positions run out.
  static constexpr const char* kTooFewPositions =
      "opened missile count bigger than missile position count!";

  float arcAngle = 0.f;  // degrees, angle of the next clone
  Ref<GameObject> spawnedObject;
  Ref<MissileParent> mainMissile;
  float startAngle = 72.f;               // degrees; ring k places clones startAngle / k apart
  float distanceBetweenLayers = 1.f;     // fifteenths of a unit, radius of the ring placed
  float distanceIncreasePerLayer = 1.f;  // fifteenths of a unit
  int initialSyringeCount = 5;
  int syringeIncreasePerLayer = 5;
  int totalLayerCount = 12;
  std::vector<MissilePosData> missilePositions;
  std::vector<Ref<MissileParent>> clonedMissiles;
  int spawnedMissileCount = 0;
  // The formation's count, the main missile included.
  int openedMissiles = 1;
  Ref<Transform> missilesTransform;
  Ref<GameObject> missileUI;
  Ref<TextMesh> missileCountTxt;
  int openMissilesEditor = 0;  // designer value; nothing depends on it
  std::vector<Vector3> cachedLocMissilePoses;

  void Start() override;

  void openMissiles(int count, bool noParticleAtDisable, bool initialCall);
  void MissilePosUpdate(float lerpedValue);
  void OnEndReached();
  Vector3 getCachedWorldPos(int i) const;
  void IncomingMissileHitRequest();
  bool BattleshipHitRequest(BattleshipFire* fire);
  // Shows, under a pooled flying copy, the model of the leaving missile's mode and of the
  // current gun level.
  void MissilePoolLevelSetup(const Missile* missile, GameObject* poolObject) const;
  void OnMissileSentToShip() {}

  // The formation's mode for the current mission.
  MissileMode mode() const { return mode_; }

 private:
  void Spawner(int layer);
  // A flying copy from the pool, dressed like the given slot, at its world position.
  GameObject* TakeFlyingCopy(const MissileParent* leaving) const;

  MissileMode mode_ = MissileMode::Missile;
};

}  // namespace salvo
