#pragma once
// The intact hull of a ship as one body: when the ship is destroyed its fragments take the
// hull's place (InitializeForExplosion), and every fragment goes on the layer
// "ContainerPhysic" so the strike's ray still finds the wreck.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace salvo {

class Battleship;
class Collider;
class GameObject;
class MeshRenderer;
class Rigidbody;

class BattleshipPhysic : public Component {
 public:
  Ref<Collider> physicCollider;      // the intact hull's collider
  Ref<Rigidbody> physicRigidbody;    // nothing depends on it
  Ref<GameObject> explosionParent;   // root of the ship's fragments
  Ref<MeshRenderer> physicRenderer;  // the intact hull's renderer
  Ref<Battleship> battleship;        // on the same object, found at start
  int containerPhysicLayer = -1;     // found at start

  void Start() override;
  // Called first when the ship is destroyed: the hull hides, its fragments stand in its place.
  void InitializeForExplosion();

 private:
  void OnShipDestroyed();
};

}  // namespace salvo
