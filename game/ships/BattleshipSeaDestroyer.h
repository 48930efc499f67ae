#pragma once
// A trigger volume under a ship: once it meets the water (a collider tagged "Water"), the
// ship is destroyed. Its areas only fall apart if its damage count is full already.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsListener.h"

namespace salvo {

class Battleship;

class BattleshipSeaDestroyer : public Component, public PhysicsListener {
 public:
  static constexpr const char* kWaterTag = "Water";

  Ref<Battleship> battleship;  // found on the nearest ancestor at start

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace salvo
