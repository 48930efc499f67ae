#pragma once
// Labels the fragment graph a whole frontier per pass with parallel jobs, starting 0.5 s after
// the scene starts from the first main piece of `connectivities`, with a 0.1 s pause between
// passes. Gives the same labels as ConnectivityProcessor seeded with that one main piece.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ships/ConnectionJob.h"

namespace salvo {

class ShipGroupConnectivity;

class ConnectionJobComponent : public Component {
 public:
  static constexpr float kStartDelay = 0.5f;  // seconds; neighbour discovery is done by then
  static constexpr float kPassPause = 0.1f;   // seconds between two passes

  int ConnectionDataAllocationPerCompoenent = 8;  // neighbour slots reserved per node
  int JobDataOutToAllocateMultiplier = 1;         // unused: output groups fit their batch
  std::vector<ConnectionData> connectionData;
  std::vector<ComponentData> componentData;
  std::vector<Ref<ShipGroupConnectivity>> connectivities;

  void Start() override;
  // Authoring: connectivities = every node under this object, in hierarchy order.
  void OnValidate();

 private:
  Routine StartCR();
  // Fills the flat arrays from the nodes; returns the first main piece's index, or -1.
  int BuildArrays();
  void ApplyLabels();
};

}  // namespace salvo
