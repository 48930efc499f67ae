#pragma once
// On a solid surface (the seabed under a target): fragments that fall onto it freeze where
// they land, so a broken ship costs nothing once its pieces have come to rest.
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsListener.h"

namespace salvo {

class KinematicSetter : public Component, public PhysicsListener {
 public:
  std::string shipPieceString = "ShipPiece";

  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace salvo
