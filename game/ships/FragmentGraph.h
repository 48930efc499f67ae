#pragma once
// The fragments' neighbour graph found in one pass over their boxes, the rule the trigger
// copies implement: two fragments are neighbours when a collider of one and a collider of
// the other meet and at least one of the two is a trigger (the enlarged copy), as the
// physics tracker tests them (boxes in world space, their bounds overlapping, then the
// separating axes within the engine's 1 mm), and the other's collider is tagged "ShipPiece".
// A body's own colliders never meet. Fragments restored as broken off were lowered out of
// sight: they neighbour only each other, with the links they had in place.
//
// Nodes enlist when they wake during the destruction saver's load; when the load completes
// the saver registers the enlisted nodes' neighbours, each list in the nodes' hierarchy
// order. The graph of one prefab layout is the same every time it is built: it is worked out
// once per process and layout and reused on the next load.
#include <cstddef>
#include <string>
#include <vector>

namespace salvo {

class GameObject;
class ShipGroupConnectivity;

class FragmentGraph {
 public:
  // Compressed rows: node i's neighbours are targets[offsets[i] .. offsets[i + 1]), ascending.
  struct Adjacency {
    std::vector<int> offsets{0};
    std::vector<int> targets;
    std::size_t NodeCount() const { return offsets.size() - 1; }
  };

  // Registers the neighbours of every node enlisted since the last call (the saver calls it
  // when its load completes). Nodes left without a neighbour go on listening for contacts.
  static void RegisterEnlisted();
  static void Enlist(ShipGroupConnectivity* node);

  // The graph of `nodes` at their place as built; with `waking`, an ancestor built switched
  // off, of the colliders that will be on once it is.
  static Adjacency Compute(const std::vector<ShipGroupConnectivity*>& nodes,
                           const GameObject* waking = nullptr);
  // The graph of `nodes`, from the layout cache under `layoutKey` when it holds one of the
  // same size (an empty key is never cached).
  static const Adjacency& ComputeCached(const std::string& layoutKey,
                                        const std::vector<ShipGroupConnectivity*>& nodes,
                                        const GameObject* waking = nullptr);
  // Starts working out the whole layout's graph of a prefab tree built switched off, in its
  // hierarchy order, so that its load finds it in the cache (a load with part of the layout
  // switched off takes that part from it).
  static void Prepare(const GameObject* root);

  // The prefab-built root all the nodes share (null when they have none in common), and the
  // layout key of such a root: its prefab and parameters (empty for null).
  static const GameObject* LayoutRoot(const std::vector<ShipGroupConnectivity*>& nodes);
  static std::string LayoutKey(const GameObject* root);

  static void ClearCache();
  // The whole layout's cached graph when it has `nodeCount` nodes (waits for one being worked
  // out), or null.
  static const Adjacency* Cached(const std::string& layoutKey, std::size_t nodeCount);
  // How many graphs were worked out (not taken from the cache) in this process.
  static int ComputeCount();
};

}  // namespace salvo
