#pragma once
// On every saveable fragment of a ship: its stable id in the ship's record and whether it is
// gone (broken off now, or restored as broken). A fragment that breaks off freezes where it
// has fallen after kLockDelay seconds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace salvo {

class Rigidbody;

class SavePiece : public Component {
 public:
  static constexpr float kLockDelay = 5.f;

  bool pieceDie = false;
  int templateID = 0;  // the fragment's id, its key in the ship's record
  Ref<Rigidbody> rb;   // the body on the same object

  // The fragment has broken off (from the area's break-off routine). Once only.
  void OnDetached();

 private:
  Routine LockCR();
};

}  // namespace salvo
