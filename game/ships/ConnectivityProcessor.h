#pragma once
// Labels the fragment graph one node per frame: breadth first from every main piece, so main
// pieces get 0, their neighbours 1, and so on. Starts by itself 0.5 s after the scene starts,
// when neighbour discovery has finished.
#include <queue>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/ManagerAccess.h"

namespace salvo {

class ShipGroupConnectivity;

// One queued labelling step: the node and the label of the node that queued it.
struct ConnectivityProcessData {
  int parentId = -1;
  Ref<ShipGroupConnectivity> connectivity;
  void ProcessData() const;
};

class ConnectivityProcessor : public Component, public ManagerAccess<ConnectivityProcessor> {
 public:
  static constexpr float kStartDelay = 0.5f;  // seconds; neighbour discovery is done by then

  std::vector<Ref<ShipGroupConnectivity>> mainPieces;
  std::queue<ConnectivityProcessData> connectivityData;
  static inline ClassWide<Ref<ConnectivityProcessor>> instance;
  // Null when the scene has none; Get() (ManagerAccess) asserts instead.
  static ConnectivityProcessor* Find() { return instance->get(); }

  void Start() override;
  // Authoring: mainPieces = the nodes under this object with MainPiece set, in hierarchy order.
  void OnValidate();

 private:
  Routine StartCR();
  Routine ProcessQueueCR();
};

}  // namespace salvo
