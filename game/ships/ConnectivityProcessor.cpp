/*
 * Seeds a queue with the main pieces after a delay and works off one entry per frame. SetPieceID
 * may push a node's unlabelled neighbours onto the same queue through instance, so the work feeds
 * itself until the queue is empty.
 */
#include "game/ships/ConnectivityProcessor.h"

#include "game/ships/ShipGroupConnectivity.h"

namespace salvo {

void ConnectivityProcessData::ProcessData() const {
  // A node destroyed while queued is skipped.
  if (ShipGroupConnectivity* node = connectivity.get())
    node->SetPieceID(parentId);
}

void ConnectivityProcessor::Start() {
  StartCoroutine(StartCR());
}

void ConnectivityProcessor::OnValidate() {
  mainPieces.clear();
  for (ShipGroupConnectivity* node : GetComponentsInChildren<ShipGroupConnectivity>(true)) {
    if (node->MainPiece)
      mainPieces.emplace_back(node);
  }
}

Routine ConnectivityProcessor::StartCR() {
  instance = Ref<ConnectivityProcessor>(this);
  co_await WaitForSeconds(kStartDelay);
  for (const Ref<ShipGroupConnectivity>& piece : mainPieces)
    connectivityData.push({-1, piece});
  co_await ProcessQueueCR();
}

Routine ConnectivityProcessor::ProcessQueueCR() {
  while (!connectivityData.empty()) {
    // Copied, because pop destroys the queued entry.
    const ConnectivityProcessData data = connectivityData.front();
    connectivityData.pop();
    data.ProcessData();
    co_await NextFrame();
  }
}

}  // namespace salvo
