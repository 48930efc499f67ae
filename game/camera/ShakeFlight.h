#pragma once
// A flying warship nods when it is hit: its flight animation stops and it dips about its
// own x axis, deeper with each hit, then swings back to where it was.
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/ships/Battleship.h"

namespace salvo {

class ShakeFlight : public Component {
 public:
  Ref<Battleship> battleship;
  Ref<TimelinePlayer> flightAnim;  // may be empty
  // Degrees of the current nod, and what the next hit adds (at least 0.2; the first hit
  // adds 0.4, every later one 0.2).
  float rangeCumulative = 0.f;
  float rangeIncrease = 0.4f;
  // The local Euler angles (each 0..360) before the first nod.
  Vector3 localrotCached{0.f};

  // Listens to the warship's taken-damage list.
  void Start() override;
  void OnDestroy() override;

  // Stops any nod (and the flight animation) and starts a deeper one from where the
  // target is: down by rangeCumulative, up past the start, down, and back.
  void OnTakenDamage();
};

}  // namespace salvo
