/*
 * Gives graph nodes consecutive ids by walking recursively from one object to those its colliders'
 * boxes overlap. AssignIDs resets the counter and starts with an empty visited set, so each run
 * numbers afresh.
 */
#include "game/ships/CollisionIDAssigner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/ships/ShipGroupConnectivity.h"

namespace salvo {

void CollisionIDAssigner::AssignIDs() {
  currentID = startingID;
  std::unordered_set<const GameObject*> numbered;
  if (GameObject* start = MainPiece.get())
    Number(start, numbered);
}

void CollisionIDAssigner::Number(GameObject* object,
                                 std::unordered_set<const GameObject*>& numbered) {
  // Overlaps are mutual, so every object is numbered once.
  if (!numbered.insert(object).second)
    return;
  // An object without a node uses up no id and ends this branch of the walk.
  ShipGroupConnectivity* node = object->GetComponent<ShipGroupConnectivity>();
  if (node == nullptr)
    return;
  // The id is taken before the neighbours are visited: with start 10 and increment 5, MainPiece
  // gets 10, its first neighbour 15, and that neighbour's own unvisited neighbours come before
  // MainPiece's second.
  node->pieceId = currentID;
  currentID += idIncrement;
  for (Collider* collider : object->GetComponents<Collider>()) {
    const Bounds box = collider->bounds();
    for (Collider* other :
         Physics::OverlapBox(box.center, box.extents, collider->transform()->rotation())) {
      if (other->gameObject() != object)
        Number(other->gameObject(), numbered);
    }
  }
}

}  // namespace salvo
