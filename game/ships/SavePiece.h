#pragma once
// On every saveable fragment of a ship: its stable id in the target's record and whether it is
// gone (broken off now, or restored as broken). A fragment that breaks off freezes where it
// has fallen after kLockDelay seconds; one restored as broken waits out of sight.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/ships/BattleshipPieceData.h"

namespace salvo {

class BattleshipBase;
class Rigidbody;

class SavePiece : public Component {
 public:
  static constexpr float kLockDelay = 5.f;
  // How far a fragment restored as broken goes down, metres.
  static constexpr float kRestoredDrop = 500.f;

  bool pieceDie = false;
  int templateID = 0;  // the fragment's id: stable, unique across the target
  Ref<Rigidbody> rb;   // the body on the same object

  // Its state for the record, positions in the ship's space.
  FracturePieceData GetData(const BattleshipBase& ship) const;
  // Restores a recorded state: a broken fragment goes out of sight and the ship stops
  // offering it for breaking off. The recorded pose is not applied.
  void SetData(const FracturePieceData& data, BattleshipBase& ship);
  // The fragment has broken off (from the area's break-off routine). Once only.
  void OnDetached();

 private:
  Routine LockCR();
};

}  // namespace salvo
