#pragma once
// The end-game controller on every strike target: the mission's script hears the moments
// of the attempt through these calls. The base does nothing but raise OnEnteredEndGameEvent;
// each mission's script overrides what it needs. Order in one attempt: OnInitialized,
// OnRunnerGameStarted, OnCameraPoseStarted (ship missions), OnPostEnteredEndGame,
// OnEnteredEndGame, OnCameraPoseFinished, then per volley OnMissileShot, OnHitMissile,
// OnHealthUpdated, and OnShipDestroyed per destroyed ship.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace salvo {

class BattleshipBase;
class MissileParent;
class Transform;

class EndGamer : public Component {
 public:
  // Fragments that break off get a push of 3 × the hit normal.
  bool useRandomExplodableExplosion = false;
  // Raised by the base OnEnteredEndGame; components beneath the controller listen.
  Event<> OnEnteredEndGameEvent;

  EndGamer();
  // Hears every ship destroyed in the scene while enabled. Overrides call the base.
  void OnEnable() override;
  void OnDisable() override;

  virtual void OnRunnerGameStarted() {}
  // The target was placed; battleshipParent is where it goes (null for a camp).
  virtual void OnInitialized(Transform* /*battleshipParent*/) {}
  virtual void OnPostEnteredEndGame() {}
  virtual void AddOnEnteredEndGameListener(std::function<void()> listener, const void* key);
  virtual void RemoveOnEnteredEndGameListener(const void* key);
  // The strike look's first frame. An override that does not call the base keeps the
  // event from being raised.
  virtual void OnEnteredEndGame();
  virtual void OnHealthUpdated() {}
  virtual void OnHitMissile(Vector3 /*hitPosition*/) {}
  virtual void OnShipDestroyed(BattleshipBase* /*ship*/) {}
  // The end move towards the target started (ship missions), and the strike look's
  // opening turn is done.
  virtual void OnCameraPoseStarted() {}
  virtual void OnCameraPoseFinished() {}
  virtual void OnMissileShot(MissileParent* /*missile*/, float /*timeToReach*/,
                             Tween /*missileTween*/) {}
};

}  // namespace salvo
