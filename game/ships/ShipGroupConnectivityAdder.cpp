/*
 * Collects the nodes of the tagged rigid bodies and adds one only where it is missing, so repeated
 * runs create no second node.
 */
#include "game/ships/ShipGroupConnectivityAdder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/ships/ShipGroupConnectivity.h"

namespace salvo {

void ShipGroupConnectivityAdder::OnValidate() {
  // Returning before the clear keeps the current list when the step is off.
  if (!addComponenets || tagForAdding.empty())
    return;
  addedConnectivities.clear();
  for (Rigidbody* body : GetComponentsInChildren<Rigidbody>(true)) {
    GameObject* object = body->gameObject();
    if (!object->CompareTag(tagForAdding))
      continue;
    ShipGroupConnectivity* node = object->GetComponent<ShipGroupConnectivity>();
    if (node == nullptr)
      node = object->AddComponent<ShipGroupConnectivity>();
    addedConnectivities.emplace_back(node);
  }
}

}  // namespace salvo
