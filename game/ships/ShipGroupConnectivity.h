#pragma once
// A fragment's node in its warship's neighbour graph. At scene start the node lists the
// fragments its trigger volumes (the enlarged trigger copy) meet: FragmentGraph works them out
// in one pass when the destruction saver's load completes (or, with useTriggerEvents, the
// physics' trigger events deliver them);
// the area's break-off rules read the neighbours and their heights, and a fragment that breaks
// off leaves every neighbour's list. `pieceId` is the hop distance from an anchored main piece,
// written by a labelling component (ConnectivityProcessor or ConnectionJobComponent).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsListener.h"

namespace salvo {

class Rigidbody;

class ShipGroupConnectivity : public Component, public PhysicsListener {
 public:
  static constexpr const char* kShipPieceTag = "ShipPiece";
  // The physics collision group of loose fragments: they fall through one another (and still
  // land on the intact hull). A breaking ship's clusters of touching fragments cost thousands
  // of contacts every step, most of a strike's frame, for nothing a player sees.
  static constexpr int kLooseFragmentGroup = 1;

  // Hears trigger contacts only: the touching still fragments of a wreck are not tracked.
  ShipGroupConnectivity() : PhysicsListener(false, false) {}

  // The neighbours met during the load come from the physics' trigger events instead of
  // FragmentGraph's pass (what the pass is checked and measured against).
  static inline bool useTriggerEvents = false;

  int pieceId = -1;  // hop distance from the main piece; -1 = not labelled
  bool MainPiece = false;
  bool isInConnection = true;
  bool isShootedBefore = false;
  std::vector<Ref<ShipGroupConnectivity>> connectedPieces;
  Ref<Rigidbody> rb;
  bool connectionAdded = false;
  bool recursiveDemolished = false;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  // Lists a neighbour once, unless either of the two has fallen; from then on the node
  // ignores contacts.
  void AddNeighbour(ShipGroupConnectivity* node);

  // True when every neighbour stands lower than this node (also when it has none left).
  bool IsHighestOnNeighbours() const;
  // The fragment broke off: it becomes dynamic and leaves every neighbour's list. Once only.
  void OnFallingApartPiece();
  // Labelling step of the one-node-per-frame queue.
  void SetPieceID(int previousId);
  void CheckForPieceLifeCycle();
  // Demolishes everything still linked to this node when all its neighbours lie farther
  // from the anchor.
  void TryRecursiveDemolish();
  void RecursiveDemolish();

 private:
  void TryAddConnection(Collider& other);
  void RemoveNeighbour(const ShipGroupConnectivity* node);
  bool hasFallen() const { return isShootedBefore || recursiveDemolished; }
};

}  // namespace salvo
