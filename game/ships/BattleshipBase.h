#pragma once
// The base of every strike target: its health, the destroyed flag, its own floating health
// bar and the lists that announce damage and destruction. The strike listener, the shooter,
// the flow and the end-game controllers talk to every target through it. Kept concrete: a
// target without a damage model of its own is a plain BattleshipBase.
#include <string>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/strike/TargetData.h"

namespace salvo {

class Missile;
class RotationConstraint;
class SavePiece;
class SpriteRenderer;
class _3DButton;

class BattleshipBase : public Component {
 public:
  // Scale factor of the shooter's explosion effect on this ship.
  float shooterHitParticleScale = 1.f;
  // Hits add no damage themselves; only fragments that break off count.
  bool DamageOnlyByExplodable = false;
  Event<> OnShipDestroyed;
  // Raised for every destroyed ship after its OnShipDestroyed.
  static inline ClassWide<Event<BattleshipBase*>> OnShipDestroyedStatic;
  // Position in the strike listener's list; part of the stored keys.
  int battleshipIndex = 0;
  bool destroyedShip = false;
  // The floating health bar: its root turns to face the camera, its sprite shows the fill.
  bool hasHealthUi = false;
  Ref<RotationConstraint> healthParent;
  Ref<SpriteRenderer> healthFill;
  float shipHealth = 1.f;  // 0..1, 1 intact
  // Raised after every damage update, then the class-wide list with the ship.
  Event<> OnTakenDamageEvent;
  static inline ClassWide<Event<BattleshipBase*>> OnTakenDamageStaticEvent;

  // Marks the ship destroyed and raises OnShipDestroyed, then OnShipDestroyedStatic.
  virtual void DestroyShip(bool initialDestroy);
  // Tells the strike listener; shows the bar at the new fill while 0 < health < 1.
  virtual void OnHealthUpdated();
  // The strike opens.
  virtual void OnEnteredEndGame() {}
  // The camera's follower reached the track's end and the end move begins.
  virtual void OnCamEnteredEndGame() {}
  // The strike completed.
  virtual void OnCompletedEndGame() {}
  // An accepted press on a button of this ship: appends the point's TargetData.
  virtual void BattleshipHitOperation(std::vector<TargetData>& /*targetTransforms*/,
                                      _3DButton* /*button*/, const RaycastHit& /*hit*/) {}
  // A volley's first missile arrived at hit.
  virtual void OnHitBattleship(Missile* /*hitMissile*/, const RaycastHit& /*hit*/) {}
  // A fragment of this ship was restored as broken off.
  virtual void OnPieceSetToDied(SavePiece* /*piece*/) {}
  // The strike's combined health bar counts plain warships only, by their damage capacity
  // and what is left of it.
  virtual bool CountsTowardHealthBar() const { return false; }
  virtual int MaxDamageCount() const { return 0; }
  virtual int RemainingDamage() const { return 0; }

  // "destroyedmission<missionIndex>battleship<battleshipIndex>": 1 = destroyed.
  std::string GetShipDestroyKey(int missionIndex) const;
  // Makes the bar face the camera director.
  void ActivateHealthUi();
  // OnHealthUpdated, then OnTakenDamageEvent, then OnTakenDamageStaticEvent(this).
  void OnTakenDamage();
};

}  // namespace salvo
