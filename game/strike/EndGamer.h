#pragma once
// The end-game controller on every strike target: the mission's script hears the moments
// of the attempt through these calls. The base does nothing; each mission's script
// overrides what it needs.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace salvo {

class Transform;

class EndGamer : public Component {
 public:
  // Fragments that break off get a push of 3 x the hit's normal (velocity change).
  bool useRandomExplodableExplosion = false;

  // The target was placed; battleshipParent is where it goes (null for a camp).
  virtual void OnInitialized(Transform* /*battleshipParent*/) {}
  virtual void OnRunnerGameStarted() {}
  virtual void OnPostEnteredEndGame() {}
  // The strike look: its first frame, the end move starting, and its opening turn done.
  virtual void OnEnteredEndGame() {}
  virtual void OnCameraPoseStarted() {}
  virtual void OnCameraPoseFinished() {}
  // After every update of the warships' health.
  virtual void OnHealthUpdated() {}
  // A volley damaged a warship area at hitPosition (world).
  virtual void OnHitMissile(Vector3 /*hitPosition*/) {}
};

}  // namespace salvo
