#pragma once
// The game's named layers (the engine's table starts with Default, TransparentFX,
// Ignore Raycast, Water and UI). Define() names them; it is safe to call more than once.
namespace salvo {

class GameLayers {
 public:
  static constexpr int k3DButton = 8;          // invisible target buttons of the strike
  static constexpr int kShipPiece = 9;         // fragments of warships and camps
  static constexpr int kContainerPhysic = 10;  // fragments of destroyed ships
  static constexpr int kRealisticBattleship = 11;
  static constexpr int kAimTargetUI = 12;  // underwater effects drawn over the strike
  static constexpr int kParticle = 13;     // damage effects of warship areas

  static void Define();
  // The layers the strike's target ray hits: ShipPiece, ContainerPhysic, realisticBattleship.
  static unsigned StrikeMask();
};

}  // namespace salvo
