/*
 * Registers the game's layer names with the engine and builds the strike's ray mask.
 */
#include "game/core/GameLayers.h"

#include "engine/core/Layers.h"

namespace salvo {

void GameLayers::Define() {
  Layers::Define(k3DButton, "3DButton");
  Layers::Define(kShipPiece, "ShipPiece");
  Layers::Define(kContainerPhysic, "ContainerPhysic");
  Layers::Define(kRealisticBattleship, "realisticBattleship");
  Layers::Define(kAimTargetUI, "aimTargetUI");
  Layers::Define(kParticle, "Particle");
}

// One bit per layer number: 9, 10 and 11 give 512 + 1024 + 2048 = 3584.
unsigned GameLayers::StrikeMask() {
  return (1u << kShipPiece) | (1u << kContainerPhysic) | (1u << kRealisticBattleship);
}

}  // namespace salvo
