#include "game/ships/FragmentGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <map>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/ClassWide.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ships/SavePiece.h"
#include "game/ships/ShipGroupConnectivity.h"
#include "game/ships/ShipPieceColliderScaler.h"

namespace salvo {
namespace {

// The physics' contact slack: boxes this close count as touching.
constexpr float kTouchDistance = 1e-3f;
// The physics' smallest box half extent.
constexpr float kMinHalfExtent = 1e-4f;

ClassWide<std::vector<Ref<ShipGroupConnectivity>>> enlisted;

struct Layouts {
  std::map<std::string, FragmentGraph::Adjacency> graphs;
  // Whole layouts' graphs being worked out on a worker thread while their target is built.
  std::map<std::string, std::future<FragmentGraph::Adjacency>> pending;
  FragmentGraph::Adjacency scratch;
  int computed = 0;
};
Layouts& Cache() {
  static Layouts layouts;
  return layouts;
}

// One collider of a fragment as the physics places it.
struct Box {
  Vector3 centre;
  Vector3 axis[3];
  Vector3 half;
  Vector3 min, max;
  int node;
  bool trigger;
  bool shipPiece;  // tagged "ShipPiece": a neighbour found through it is listed
};

Box MakeBox(const BoxCollider& collider, int node, Vector3 offset) {
  const Transform* t = collider.transform();
  Box box;
  box.centre = t->TransformPoint(collider.center()) + offset;
  const Quaternion rotation = t->rotation();
  box.axis[0] = rotation * Vector3(1.f, 0.f, 0.f);
  box.axis[1] = rotation * Vector3(0.f, 1.f, 0.f);
  box.axis[2] = rotation * Vector3(0.f, 0.f, 1.f);
  box.half = glm::max(glm::abs(collider.size()) * glm::abs(t->lossyScale()) * 0.5f,
                      Vector3(kMinHalfExtent));
  Vector3 extent(0.f);
  for (int i = 0; i < 3; ++i)
    extent += glm::abs(box.axis[i]) * box.half[i];
  box.min = box.centre - extent;
  box.max = box.centre + extent;
  box.node = node;
  box.trigger = collider.isTrigger();
  box.shipPiece = collider.CompareTag(ShipGroupConnectivity::kShipPieceTag);
  return box;
}

bool BoundsMeet(const Box& a, const Box& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
         a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// The separating-axis test over the 15 axes of two boxes, with the physics' slack.
bool BoxesMeet(const Box& a, const Box& b) {
  float R[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(a.axis[i], b.axis[j]);
      absR[i][j] = std::fabs(R[i][j]) + 1e-6f;  // parallel edges give a zero cross axis
    }
  const Vector3 d = b.centre - a.centre;
  const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
  const Vector3& ea = a.half;
  const Vector3& eb = b.half;
  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb + kTouchDistance)
      return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float dj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::fabs(dj) > ra + eb[j] + kTouchDistance)
      return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float dij = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::fabs(dij) > ra + rb + kTouchDistance)
        return false;
    }
  }
  return true;
}

bool RestoredBroken(const ShipGroupConnectivity& node) {
  const SavePiece* saved = node.GetComponent<SavePiece>();
  return saved != nullptr && saved->pieceDie;
}

// Whether an object is on, or will be once `waking` (an ancestor built switched off) is.
bool Active(const GameObject* object, const GameObject* waking) {
  if (waking == nullptr)
    return object->activeInHierarchy();
  for (const Transform* t = object->transform(); t != nullptr && t->gameObject() != waking;
       t = t->parent())
    if (!t->gameObject()->activeSelf())
      return false;
  return true;
}

// Whether a node's collider counts in its layout's whole graph: on, or switched off only at
// the node or above it (a structure destroyed in an earlier attempt is built switched off).
bool ActiveBelowNode(const GameObject* object, const GameObject* node) {
  for (const Transform* t = object->transform(); t != nullptr && t->gameObject() != node;
       t = t->parent())
    if (!t->gameObject()->activeSelf())
      return false;
  return true;
}

// The body a collider belongs to: the nearest enabled one on its object or above (also for
// a tree not woken yet, which the physics has not seen).
const Rigidbody* OwnerBody(const Collider& collider) {
  for (const Transform* t = collider.transform(); t != nullptr; t = t->parent())
    for (const Rigidbody* body : t->gameObject()->GetComponents<Rigidbody>())
      if (body->enabled())
        return body;
  return nullptr;
}

// The boxes of every node's body (its own colliders and those beneath it that belong to
// it), a fragment restored as broken taken back to where it was built. `whole`: every node's,
// as if the whole layout were on.
std::vector<Box> GatherBoxes(const std::vector<ShipGroupConnectivity*>& nodes,
                             const GameObject* waking, bool whole = false) {
  std::vector<Box> boxes;
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    const ShipGroupConnectivity& node = *nodes[n];
    const Rigidbody* body = node.GetComponent<Rigidbody>();
    if (body == nullptr)
      continue;  // nothing could find the node through a collider
    Vector3 offset(0.f);
    if (RestoredBroken(node)) {
      const Transform* parent = node.transform()->parent();
      const Vector3 drop(0.f, SavePiece::kRestoredDrop, 0.f);
      offset = parent != nullptr ? parent->TransformVector(drop) : drop;
    }
    // Trigger copies switched on a share a frame after the target woke count as on.
    const ShipPieceColliderScaler* scaler =
        node.GetComponentInParent<ShipPieceColliderScaler>(true);
    for (const BoxCollider* collider : node.GetComponentsInChildren<BoxCollider>(true)) {
      const bool on = collider->enabled() || (scaler != nullptr && scaler->IsDeferred(collider));
      const bool active = whole ? ActiveBelowNode(collider->gameObject(), node.gameObject())
                                : Active(collider->gameObject(), waking);
      if (on && active && OwnerBody(*collider) == body)
        boxes.push_back(MakeBox(*collider, static_cast<int>(n), offset));
    }
  }
  return boxes;
}

std::string KeyOf(const GameObject& root) {
  const PrefabRef& prefab = *root.prefab();
  return prefab.name + '\n' + (prefab.params ? prefab.params->dump() : std::string());
}

// The prefab-built object nearest above a node.
const GameObject* PrefabRoot(const ShipGroupConnectivity& node) {
  const Transform* t = node.transform();
  while (t != nullptr && t->gameObject()->prefab() == nullptr)
    t = t->parent();
  return t != nullptr ? t->gameObject() : nullptr;
}

bool Lists(const std::vector<int>& list, int node) {
  return std::find(list.begin(), list.end(), node) != list.end();
}

// Each node's neighbours (unsorted, each once). Candidates come from a uniform grid: each box
// goes into every cell its bounds cover, and a pair is tested only in the cell holding the
// corner where their bounds start to overlap, so once; a pair of two nodes already linked
// both ways is not tested again.
std::vector<std::vector<int>> Links(const std::vector<Box>& boxes, std::size_t nodeCount) {
  std::vector<std::vector<int>> lists(nodeCount);
  if (boxes.empty())
    return lists;
  Vector3 lo = boxes[0].min;
  float sum = 0.f;
  for (const Box& b : boxes) {
    lo = glm::min(lo, b.min);
    const Vector3 size = b.max - b.min;
    sum += std::max({size.x, size.y, size.z});
  }
  const float cell = std::max(sum / static_cast<float>(boxes.size()), 1e-3f);
  const auto cellOf = [&](float v, int axis) {
    return static_cast<std::int64_t>(std::floor((v - lo[axis]) / cell));
  };
  const auto key = [](std::int64_t x, std::int64_t y, std::int64_t z) {
    return static_cast<std::uint64_t>(x) << 42 | static_cast<std::uint64_t>(y) << 21 |
           static_cast<std::uint64_t>(z);
  };
  std::vector<std::pair<std::uint64_t, int>> entries;
  entries.reserve(boxes.size() * 4);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    for (std::int64_t x = cellOf(b.min.x, 0); x <= cellOf(b.max.x, 0); ++x)
      for (std::int64_t y = cellOf(b.min.y, 1); y <= cellOf(b.max.y, 1); ++y)
        for (std::int64_t z = cellOf(b.min.z, 2); z <= cellOf(b.max.z, 2); ++z)
          entries.emplace_back(key(x, y, z), static_cast<int>(i));
  }
  std::sort(entries.begin(), entries.end());
  for (std::size_t first = 0; first < entries.size();) {
    std::size_t last = first;
    while (last < entries.size() && entries[last].first == entries[first].first)
      ++last;
    for (std::size_t i = first; i < last; ++i)
      for (std::size_t j = i + 1; j < last; ++j) {
        const Box& a = boxes[static_cast<std::size_t>(entries[i].second)];
        const Box& b = boxes[static_cast<std::size_t>(entries[j].second)];
        if (a.node == b.node || (!a.trigger && !b.trigger) || !BoundsMeet(a, b))
          continue;
        const Vector3 corner = glm::max(a.min, b.min);
        if (key(cellOf(corner.x, 0), cellOf(corner.y, 1), cellOf(corner.z, 2)) !=
            entries[first].first)
          continue;
        std::vector<int>& fromA = lists[static_cast<std::size_t>(a.node)];
        std::vector<int>& fromB = lists[static_cast<std::size_t>(b.node)];
        // Each side hears the contact and lists the other when the other's collider is tagged.
        const bool toB = b.shipPiece && !Lists(fromA, b.node);
        const bool toA = a.shipPiece && !Lists(fromB, a.node);
        if ((!toB && !toA) || !BoxesMeet(a, b))
          continue;
        if (toB)
          fromA.push_back(b.node);
        if (toA)
          fromB.push_back(a.node);
      }
    first = last;
  }
  return lists;
}

}  // namespace

void FragmentGraph::Enlist(ShipGroupConnectivity* node) {
  enlisted->emplace_back(node);
}

namespace {

FragmentGraph::Adjacency Compress(std::vector<std::vector<int>> lists) {
  FragmentGraph::Adjacency graph;
  graph.offsets.reserve(lists.size() + 1);
  for (std::vector<int>& list : lists) {
    std::sort(list.begin(), list.end());
    graph.targets.insert(graph.targets.end(), list.begin(), list.end());
    graph.offsets.push_back(static_cast<int>(graph.targets.size()));
  }
  return graph;
}

// The graph of the nodes a whole layout's `all` keeps in `kept` (both in hierarchy order):
// the links are pairwise, so it is the whole graph without the nodes left out.
FragmentGraph::Adjacency Induced(const FragmentGraph::Adjacency& whole,
                                 const std::vector<ShipGroupConnectivity*>& all,
                                 const std::vector<ShipGroupConnectivity*>& kept) {
  std::vector<int> place(all.size(), -1);
  std::vector<std::size_t> from;
  from.reserve(kept.size());
  for (std::size_t i = 0, k = 0; i < all.size() && k < kept.size(); ++i)
    if (all[i] == kept[k]) {
      place[i] = static_cast<int>(k++);
      from.push_back(i);
    }
  FragmentGraph::Adjacency graph;
  graph.offsets.reserve(kept.size() + 1);
  for (std::size_t i : from) {
    for (int e = whole.offsets[i]; e < whole.offsets[i + 1]; ++e)
      if (const int k = place[static_cast<std::size_t>(whole.targets[static_cast<std::size_t>(e)])];
          k >= 0)
        graph.targets.push_back(k);
    graph.offsets.push_back(static_cast<int>(graph.targets.size()));
  }
  return graph;
}

}  // namespace

FragmentGraph::Adjacency FragmentGraph::Compute(const std::vector<ShipGroupConnectivity*>& nodes,
                                                const GameObject* waking) {
  ++Cache().computed;
  return Compress(Links(GatherBoxes(nodes, waking), nodes.size()));
}

const FragmentGraph::Adjacency* FragmentGraph::Cached(const std::string& layoutKey,
                                                      std::size_t nodeCount) {
  Layouts& cache = Cache();
  if (const auto it = cache.pending.find(layoutKey); it != cache.pending.end()) {
    cache.graphs[layoutKey] = it->second.get();
    cache.pending.erase(it);
  }
  const auto it = cache.graphs.find(layoutKey);
  return it != cache.graphs.end() && it->second.NodeCount() == nodeCount ? &it->second : nullptr;
}

const FragmentGraph::Adjacency& FragmentGraph::ComputeCached(
    const std::string& layoutKey, const std::vector<ShipGroupConnectivity*>& nodes,
    const GameObject* waking) {
  Layouts& cache = Cache();
  if (layoutKey.empty()) {
    cache.scratch = Compute(nodes, waking);
    return cache.scratch;
  }
  if (const Adjacency* graph = Cached(layoutKey, nodes.size()))
    return *graph;
  return cache.graphs[layoutKey] = Compute(nodes, waking);
}

const GameObject* FragmentGraph::LayoutRoot(const std::vector<ShipGroupConnectivity*>& nodes) {
  const GameObject* root = nullptr;
  for (const ShipGroupConnectivity* node : nodes) {
    const GameObject* own = PrefabRoot(*node);
    if (own == nullptr || (root != nullptr && own != root))
      return nullptr;
    root = own;
  }
  return root;
}

std::string FragmentGraph::LayoutKey(const GameObject* root) {
  return root != nullptr && root->prefab() != nullptr ? KeyOf(*root) : std::string();
}

void FragmentGraph::Prepare(const GameObject* root) {
  if (root == nullptr || root->prefab() == nullptr)
    return;
  const std::string key = KeyOf(*root);
  Layouts& cache = Cache();
  const std::vector<ShipGroupConnectivity*> nodes =
      root->GetComponentsInChildren<ShipGroupConnectivity>(true);
  if (cache.pending.count(key) != 0 || Cached(key, nodes.size()) != nullptr)
    return;
  // The whole layout's graph, also when part of it is switched off (the load then takes the
  // part that is on from it). The boxes are read here; the pairs are tested on a worker thread
  // while the rest of the target is built, and the load waits for them if it comes first.
  ++cache.computed;
  cache.pending[key] =
      std::async(std::launch::async, [boxes = GatherBoxes(nodes, root, true), n = nodes.size()] {
        return Compress(Links(boxes, n));
      });
}

void FragmentGraph::RegisterEnlisted() {
  std::vector<Ref<ShipGroupConnectivity>> refs;
  refs.swap(*enlisted);
  std::vector<ShipGroupConnectivity*> nodes;
  nodes.reserve(refs.size());
  for (const Ref<ShipGroupConnectivity>& ref : refs)
    if (ShipGroupConnectivity* node = ref.get(); node != nullptr && node->isActiveAndEnabled())
      nodes.push_back(node);
  if (nodes.empty())
    return;
  // The nodes of one layout in its hierarchy order, the order its cached graph is in however
  // they woke. Only the whole layout's graph is cached: with part of it switched off (a ship
  // destroyed in an earlier attempt) the rest is taken from it when it is cached, else
  // worked out afresh.
  std::string key;
  const Adjacency* part = nullptr;
  Adjacency induced;
  if (const GameObject* root = LayoutRoot(nodes)) {
    const std::unordered_set<const ShipGroupConnectivity*> members(nodes.begin(), nodes.end());
    const std::vector<ShipGroupConnectivity*> all =
        root->GetComponentsInChildren<ShipGroupConnectivity>(true);
    nodes = all;
    std::erase_if(nodes, [&members](const ShipGroupConnectivity* node) {
      return !node->isActiveAndEnabled() || members.count(node) == 0;
    });
    if (nodes.size() == all.size()) {
      key = LayoutKey(root);
    } else if (const Adjacency* whole = Cached(LayoutKey(root), all.size())) {
      induced = Induced(*whole, all, nodes);
      part = &induced;
    }
  }
  const Adjacency& graph = part != nullptr ? *part : ComputeCached(key, nodes);
  // A fragment restored as broken lies out of sight with the others restored so: the two
  // kinds never meet.
  std::vector<char> broken(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i)
    broken[i] = RestoredBroken(*nodes[i]);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (int k = graph.offsets[i]; k < graph.offsets[i + 1]; ++k) {
      const auto j = static_cast<std::size_t>(graph.targets[static_cast<std::size_t>(k)]);
      if (broken[i] == broken[j])
        nodes[i]->AddNeighbour(nodes[j]);
    }
  }
  // As with the trigger copies: a node that met nobody takes the first contact that comes.
  for (ShipGroupConnectivity* node : nodes)
    if (!node->connectionAdded && !node->isShootedBefore && !node->recursiveDemolished)
      node->SetListening(true);
}

void FragmentGraph::ClearCache() {
  Cache().graphs.clear();
  for (auto& [key, graph] : Cache().pending)
    graph.wait();
  Cache().pending.clear();
}

int FragmentGraph::ComputeCount() {
  return Cache().computed;
}

}  // namespace salvo
