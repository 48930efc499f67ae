#pragma once
// The base of every strike target. For now only the moments the end move and the strike
// open.
#include <vector>
#include "engine/core/ClassWide.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/RaycastHit.h"

namespace salvo {

class Missile;
class _3DButton;
struct TargetData;

class BattleshipBase : public Component {
 public:
  // Raised for every ship destroyed in the scene (end-game controllers and the strike
  // listener hear it while enabled).
  static inline ClassWide<Event<BattleshipBase*>> OnShipDestroyedStatic;

  // Its place in the strike listener's list, set when the listener gathers its ships.
  int battleshipIndex = 0;
  bool destroyedShip = false;
  // Size of the strike's impact explosion on this ship.
  float shooterHitParticleScale = 1.f;

  // A press over one of its buttons hit it at `hit`: place a marker and append its record.
  virtual void BattleshipHitOperation(std::vector<TargetData>& /*targetTransforms*/,
                                      _3DButton* /*button*/, const RaycastHit& /*hit*/) {}
  // The first missile of a volley arrived at `hit`.
  virtual void OnHitBattleship(Missile* /*missile*/, const RaycastHit& /*hit*/) {}
  virtual void OnCompletedEndGame() {}
  // The combined health bar counts plain warships only, by their damage capacity and what
  // is left of it.
  virtual bool CountsTowardHealthBar() const { return false; }
  virtual int MaxDamageCount() const { return 0; }
  virtual int RemainingDamage() const { return 0; }

  virtual void OnEnteredEndGame() {}
  // The camera's follower reached the track's end and the end move begins.
  virtual void OnCamEnteredEndGame() {}
};

}  // namespace salvo
