#include "game/ships/ShipGroupConnectivity.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ships/BattleshipSaver.h"
#include "game/ships/ConnectivityProcessor.h"
#include "game/ships/FragmentGraph.h"

namespace salvo {

void ShipGroupConnectivity::Awake() {
  if (useTriggerEvents)
    return;
  // The load's neighbours come from one pass over the boxes when it completes: the physics
  // need not track the trigger copies' thousands of pairs meanwhile.
  if (const BattleshipSaver* saver = BattleshipSaver::Find();
      saver != nullptr && !saver->LoadOpCompleted) {
    SetListening(false);
    FragmentGraph::Enlist(this);
  }
}

void ShipGroupConnectivity::Start() {
  rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
}

void ShipGroupConnectivity::OnTriggerEnter(Collider& other) {
  if (connectionAdded)
    return;
  BattleshipSaver& saver = BattleshipSaver::Get();
  if (!saver.LoadOpCompleted) {
    // Contacts of the early phase all register together when the load completes.
    saver.onLoadOpCompletedEvent.AddListener(
        [self = Ref<ShipGroupConnectivity>(this), collider = Ref<Collider>(&other)] {
          if (self && collider)
            self->TryAddConnection(*collider);
        },
        this);
    return;
  }
  TryAddConnection(other);
}

void ShipGroupConnectivity::TryAddConnection(Collider& other) {
  if (!other.CompareTag(kShipPieceTag))
    return;
  Rigidbody* body = other.attachedRigidbody();
  if (ShipGroupConnectivity* node =
          body != nullptr ? body->GetComponent<ShipGroupConnectivity>() : nullptr)
    AddNeighbour(node);
}

void ShipGroupConnectivity::AddNeighbour(ShipGroupConnectivity* node) {
  // A fragment that fell never links again; one neighbour met through several colliders
  // (solid and trigger copy) is listed once, so leaving the list removes it for good.
  if (hasFallen() || node == this || node->hasFallen())
    return;
  const Ref<ShipGroupConnectivity> ref(node);
  if (std::find(connectedPieces.begin(), connectedPieces.end(), ref) == connectedPieces.end())
    connectedPieces.push_back(ref);
  isInConnection = true;
  connectionAdded = true;
  // Every later contact is ignored: the physics need not track this node's pairs any more
  // (a falling fragment passes hundreds of still ones).
  SetListening(false);
}

bool ShipGroupConnectivity::IsHighestOnNeighbours() const {
  float highest = -std::numeric_limits<float>::infinity();
  for (const Ref<ShipGroupConnectivity>& neighbour : connectedPieces) {
    if (neighbour)
      highest = std::max(highest, neighbour->transform()->position().y);
  }
  return highest < transform()->position().y;
}

void ShipGroupConnectivity::RemoveNeighbour(const ShipGroupConnectivity* node) {
  std::erase_if(connectedPieces,
                [node](const Ref<ShipGroupConnectivity>& n) { return n.get() == node; });
}

void ShipGroupConnectivity::OnFallingApartPiece() {
  if (isShootedBefore)
    return;
  isInConnection = false;
  if (rb) {
    rb->SetIsKinematic(false);
    rb->SetCollisionGroup(kLooseFragmentGroup);
  }
  for (const Ref<ShipGroupConnectivity>& neighbour : connectedPieces) {
    if (neighbour)
      neighbour->RemoveNeighbour(this);
  }
  connectedPieces.clear();
  isShootedBefore = true;
  SetListening(false);  // a fallen node never links again
}

void ShipGroupConnectivity::SetPieceID(int previousId) {
  // A node queued again by a parent farther from the anchor keeps its nearer label, so the
  // queue gives hop distances (a triangle would otherwise label one corner 2).
  if (pieceId != -1 && pieceId <= previousId + 1)
    return;
  pieceId = previousId + 1;
  ConnectivityProcessor* processor = ConnectivityProcessor::Find();
  if (processor == nullptr)
    return;
  for (const Ref<ShipGroupConnectivity>& neighbour : connectedPieces) {
    if (neighbour && neighbour->pieceId == -1)
      processor->connectivityData.push({pieceId, neighbour});
  }
}

void ShipGroupConnectivity::CheckForPieceLifeCycle() {
  if (connectedPieces.empty()) {
    isInConnection = false;
    OnFallingApartPiece();
  } else if (!isInConnection) {
    OnFallingApartPiece();
  }
}

void ShipGroupConnectivity::TryRecursiveDemolish() {
  for (const Ref<ShipGroupConnectivity>& neighbour : connectedPieces) {
    if (neighbour && neighbour->pieceId <= pieceId)
      return;
  }
  RecursiveDemolish();
}

void ShipGroupConnectivity::RecursiveDemolish() {
  // Depth first, with a stack of our own: a large structure must not exhaust the call stack.
  std::vector<ShipGroupConnectivity*> pending{this};
  while (!pending.empty()) {
    ShipGroupConnectivity* node = pending.back();
    pending.pop_back();
    if (node->recursiveDemolished)
      continue;
    node->recursiveDemolished = true;
    node->isInConnection = false;
    node->SetListening(false);
    if (node->rb) {
      node->rb->SetIsKinematic(false);
      node->rb->SetCollisionGroup(kLooseFragmentGroup);
      node->rb->SetUseGravity(true);
    }
    // Neighbours remove themselves from this list as they fall: walk a copy.
    const std::vector<Ref<ShipGroupConnectivity>> neighbours = node->connectedPieces;
    for (auto it = neighbours.rbegin(); it != neighbours.rend(); ++it) {
      if (ShipGroupConnectivity* neighbour = it->get()) {
        neighbour->RemoveNeighbour(node);
        pending.push_back(neighbour);
      }
    }
  }
}

}  // namespace salvo
