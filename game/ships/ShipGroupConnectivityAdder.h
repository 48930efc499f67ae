#pragma once
// Authoring: gives every tagged fragment (rigid body) under this object a graph node.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace salvo {

class ShipGroupConnectivity;

class ShipGroupConnectivityAdder : public Component {
 public:
  std::string tagForAdding = "ShipPiece";
  bool addComponenets = false;
  std::vector<Ref<ShipGroupConnectivity>> addedConnectivities;

  // With addComponenets set and a tag given: addedConnectivities = the node of every rigid
  // body under this object whose object has the tag (added where missing), in hierarchy order.
  void OnValidate();
};

}  // namespace salvo
