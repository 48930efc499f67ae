#pragma once
// Gives a ship's fragments enlarged trigger copies of their colliders, through which they
// meet their neighbours at start (the neighbour graph); a fragment broken off through the
// first area loses its copy, so it stops meeting neighbours as it falls. Our fragments carry
// box colliders, so the copies are boxes.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace salvo {

class Battleship;
class GameObject;

class ShipPieceColliderScaler : public Component {
 public:
  static constexpr const char* kTriggerCopyName = "triggerColliderScaler";
  static constexpr const char* kSolidCopyName = "colliderScaler";
  static constexpr const char* kNoReferenceCollider = "No ref collider to add trigger collider!";

  Ref<Battleship> battleship;
  std::string colliderToAddTag = "ShipPiece";
  float scale = 1.f;
  bool useTriggerCollider = true;
  float triggerColliderScale = 1.1f;
  // Each fragment's trigger copy, by the fragment's body.
  std::unordered_map<const Rigidbody*, Ref<BoxCollider>> rigidTriggerColliderDict;
  // The copies are made switched off, to be switched on a share a frame once the structure
  // woke (EnableDeferredCopies): the physics then takes them in over several frames instead
  // of thousands in one step. Nothing needs them while the target loads (the neighbour graph
  // counts them as on).
  bool deferTriggerCopies = false;

  void Start() override;
  void OnDestroy() override;
  void OnExplodableExploded(Rigidbody* rb);
  // Switches on up to `budget` deferred copies (of fragments still frozen); the number left.
  int EnableDeferredCopies(int budget);
  bool IsDeferred(const BoxCollider* copy) const { return deferred_.count(copy) != 0; }
  int DeferredCount() const { return static_cast<int>(deferredCopies_.size()); }
  // Authoring: the fragment's trigger copy (or, without useTriggerCollider, the removal of
  // the first trigger collider on it or beneath it).
  void TryAddScaleTriggerCollider(Rigidbody* rb);
  // Authoring: scales the fragment's solid collider by `scale` through a child copy of its
  // own box (which it replaces), or through the object of the first box beneath it.
  void AddScaleCollider(Rigidbody* rb);

 private:
  // The boxes on the fragment and beneath it, without those already replaced by a copy
  // (switched off at once, destroyed at the end of the frame).
  static std::vector<BoxCollider*> BoxesOf(Rigidbody* rb);
  // An empty child of the fragment with its tag and layer, at its origin.
  static GameObject* CreateCopyHolder(Rigidbody* rb, const char* name);

  bool listening_ = false;
  std::vector<Ref<BoxCollider>> deferredCopies_;
  std::unordered_set<const BoxCollider*> deferred_;
};

}  // namespace salvo
