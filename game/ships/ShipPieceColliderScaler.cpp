/*
 * Makes or adopts a trigger copy of a fragment's box, enlarges it through its own object's scale
 * and files it under the fragment's body. With deferral on, the copy is also switched off and
 * queued, and EnableDeferredCopies later drains that queue in slices. A break-off reported by the
 * ship's first area looks the body up again and destroys the copy's object. The map, the queue and
 * the deferred set therefore describe the same copies and have to be changed together.
 */
#include "game/ships/ShipPieceColliderScaler.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/ships/Battleship.h"
#include "game/ships/BattleshipArea.h"

namespace salvo {

namespace {
BattleshipArea* FirstArea(Battleship* ship) {
  if (ship == nullptr || ship->battleshipAreas.empty())
    return nullptr;
  return ship->battleshipAreas.front().get();
}
}  // namespace

void ShipPieceColliderScaler::Start() {
  if (!battleship)
    battleship = GetComponentInParent<Battleship>();
  if (!useTriggerCollider)
    return;
  if (BattleshipArea* area = FirstArea(battleship.get())) {
    area->OnExplodableExploded.AddListener(this, &ShipPieceColliderScaler::OnExplodableExploded);
    listening_ = true;
  }
}

// Goes by listening_ rather than useTriggerCollider, so a flag changed after Start cannot leave
// the subscription behind.
void ShipPieceColliderScaler::OnDestroy() {
  if (listening_)
    if (BattleshipArea* area = FirstArea(battleship.get()))
      area->OnExplodableExploded.RemoveListener(this,
                                                &ShipPieceColliderScaler::OnExplodableExploded);
}

void ShipPieceColliderScaler::OnExplodableExploded(Rigidbody* rb) {
  const auto it = rigidTriggerColliderDict.find(rb);
  if (it == rigidTriggerColliderDict.end() || !it->second)
    return;
  // Only the set is updated here: the queue entry stays, still counted by DeferredCount, until
  // EnableDeferredCopies pops it.
  deferred_.erase(it->second.get());
  Object::Destroy(it->second->gameObject());
  rigidTriggerColliderDict.erase(it);
}

std::vector<BoxCollider*> ShipPieceColliderScaler::BoxesOf(Rigidbody* rb) {
  std::vector<BoxCollider*> boxes = rb->gameObject()->GetComponentsInChildren<BoxCollider>(true);
  std::erase_if(boxes, [](const BoxCollider* box) { return !box->enabled(); });
  return boxes;
}

GameObject* ShipPieceColliderScaler::CreateCopyHolder(Rigidbody* rb, const char* name) {
  GameObject* holder = GameObject::Create(name, rb->transform());
  holder->SetTag(rb->gameObject()->tag());
  holder->SetLayer(rb->gameObject()->layer());
  holder->transform()->SetLocalPositionAndRotation(Vector3(0.f), Quaternion::identity());
  return holder;
}

void ShipPieceColliderScaler::TryAddScaleTriggerCollider(Rigidbody* rb) {
  std::vector<BoxCollider*> boxes = BoxesOf(rb);
  if (!useTriggerCollider) {
    for (BoxCollider* box : boxes)
      if (box->isTrigger()) {
        Object::Destroy(box->gameObject());
        return;
      }
    return;
  }
  if (boxes.empty()) {
    LogError(kNoReferenceCollider);
    return;
  }
  BoxCollider* copy = nullptr;
  // A lone box is the solid one and needs a copy; with two or more, the second in the list is
  // taken as the existing copy and only rescaled.
  if (boxes.size() == 1) {
    copy = CreateCopyHolder(rb, kTriggerCopyName)->AddComponent<BoxCollider>();
    copy->SetCenter(boxes[0]->center());
    copy->SetSize(boxes[0]->size());
    copy->SetIsTrigger(true);
  } else {
    copy = boxes[1]->gameObject()->GetComponent<BoxCollider>();
  }
  rigidTriggerColliderDict[rb] = Ref<BoxCollider>(copy);
  // The scale acts about the object's origin, so the box's centre moves too: at 1.1, a box 2 wide
  // centred at x = 1 becomes 2.2 wide centred at 1.1.
  copy->transform()->SetLocalScale(Vector3(triggerColliderScale));
  if (deferTriggerCopies && copy->enabled()) {
    copy->SetEnabled(false);
    deferredCopies_.emplace_back(copy);
    deferred_.insert(copy);
  }
}

int ShipPieceColliderScaler::EnableDeferredCopies(int budget) {
  // From the back: the list shrinks from its end.
  for (; budget > 0 && !deferredCopies_.empty(); --budget) {
    BoxCollider* copy = deferredCopies_.back().get();
    deferredCopies_.pop_back();
    if (copy == nullptr)
      continue;
    deferred_.erase(copy);
    // A fragment that broke off meanwhile has no use for its copy.
    const Rigidbody* body = copy->GetComponentInParent<Rigidbody>(true);
    if (body == nullptr || body->isKinematic())
      copy->SetEnabled(true);
  }
  return static_cast<int>(deferredCopies_.size());
}

// The new size comes from a child's scale, so the fragment's own transform, and with it any other
// children, keeps its scale.
void ShipPieceColliderScaler::AddScaleCollider(Rigidbody* rb) {
  Transform* scaled = nullptr;
  if (BoxCollider* own = rb->GetComponent<BoxCollider>(); own != nullptr && own->enabled()) {
    auto* copy = CreateCopyHolder(rb, kSolidCopyName)->AddComponent<BoxCollider>();
    copy->SetCenter(own->center());
    copy->SetSize(own->size());
    copy->SetIsTrigger(own->isTrigger());
    // Out of the physics world now, gone at the end of the frame.
    own->SetEnabled(false);
    Object::Destroy(own);
    scaled = copy->transform();
  } else if (std::vector<BoxCollider*> boxes = BoxesOf(rb); !boxes.empty()) {
    scaled = boxes.front()->transform();
  }
  if (scaled == nullptr) {
    LogError("No collider to scale on " + rb->gameObject()->name() + "!");
    return;
  }
  scaled->SetLocalScale(Vector3(scale));
}

}  // namespace salvo
