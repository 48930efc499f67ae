/*
 * Labels the fragment graph once, as a coroutine: the nodes are flattened into index-based arrays,
 * ConnectionLabelling works on those arrays over several frames, and the labels are then copied
 * back into the nodes. One index means the same node in connectivities and componentData, so
 * connectivities must keep its size and order from BuildArrays until ApplyLabels has run. Nodes
 * destroyed in between are skipped.
 */
#include "game/ships/ConnectionJobComponent.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ships/ConnectionLabelling.h"
#include "game/ships/ShipGroupConnectivity.h"

namespace salvo {

void ConnectionJobComponent::Start() {
  StartCoroutine(StartCR());
}

void ConnectionJobComponent::OnValidate() {
  connectivities.clear();
  for (ShipGroupConnectivity* node : GetComponentsInChildren<ShipGroupConnectivity>(true))
    connectivities.emplace_back(node);
}

int ConnectionJobComponent::BuildArrays() {
  std::unordered_map<const ShipGroupConnectivity*, int> indexOf;
  for (std::size_t k = 0; k < connectivities.size(); ++k) {
    if (const ShipGroupConnectivity* node = connectivities[k].get())
      indexOf.emplace(node, static_cast<int>(k));
  }
  // A negative setting counts as 0. The slots form one pool, not fixed shares: 3 nodes at 8 each
  // reserve 24, and a node with 11 neighbours may use what others leave over.
  const std::size_t reserved =
      connectivities.size() *
      static_cast<std::size_t>(std::max(0, ConnectionDataAllocationPerCompoenent));
  connectionData.assign(reserved, ConnectionData());
  componentData.assign(connectivities.size(), ComponentData());
  int seed = -1;
  std::size_t slot = 0;
  for (std::size_t k = 0; k < connectivities.size(); ++k) {
    const ShipGroupConnectivity* node = connectivities[k].get();
    if (node == nullptr)
      continue;
    if (seed < 0 && node->MainPiece)
      seed = static_cast<int>(k);
    ComponentData& data = componentData[k];
    // Slots are handed out in node order, so a node's links lie side by side: with 2 links on node
    // 0 and 3 on node 1, node 1 starts at 2 and node 2 at 5.
    data.connectionStartIndex = static_cast<int>(slot);
    for (const Ref<ShipGroupConnectivity>& neighbour : node->connectedPieces) {
      if (!neighbour)
        continue;  // destroyed since it was met
      const auto found = indexOf.find(neighbour.get());
      if (found == indexOf.end()) {
        // Such a link cannot be resolved; it is left out rather than pointing anywhere.
        LogError("ConnectionJobComponent: a neighbour of " + node->gameObject()->name() +
                 " is not in connectivities");
        continue;
      }
      if (slot == connectionData.size()) {
        LogWarning("ConnectionJobComponent: ConnectionDataAllocationPerCompoenent is too small");
        // The minimum of 16 lets the doubling work from an empty array too. Start indices already
        // written stay valid because they are offsets, not pointers.
        connectionData.resize(std::max<std::size_t>(16, connectionData.size() * 2));
      }
      // Written as the neighbour's index at once; the identity field stays 0.
      connectionData[slot].connOutComponentIndex = found->second;
      ++slot;
      ++data.connectionCount;
    }
  }
  return seed;
}

void ConnectionJobComponent::ApplyLabels() {
  for (std::size_t k = 0; k < connectivities.size(); ++k) {
    if (ShipGroupConnectivity* node = connectivities[k].get())
      node->pieceId = componentData[k].componentConnectionId;
  }
}

Routine ConnectionJobComponent::StartCR() {
  co_await WaitForSeconds(kStartDelay);
  LogDebug("connection job start");
  const int seed = BuildArrays();
  if (seed < 0)
    LogWarning("ConnectionJobComponent: no main piece among connectivities on " +
               gameObject()->name());
  ConnectionLabelling labelling;
  // Begin keeps spans over both vectors, so neither may be resized or freed while passes remain.
  // With seed -1 the first RunPass returns false.
  labelling.Begin(connectionData, componentData, seed);
  while (labelling.RunPass()) {
    co_await WaitForSeconds(kPassPause);
  }
  labelling.Release();
  // Swapping with a temporary gives the memory back, which clear() would not. componentData has to
  // wait until ApplyLabels has read it.
  std::vector<ConnectionData>().swap(connectionData);
  ApplyLabels();
  std::vector<ComponentData>().swap(componentData);
}

}  // namespace salvo
