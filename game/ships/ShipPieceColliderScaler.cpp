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
  Object::Destroy(it->second->gameObject());
  rigidTriggerColliderDict.erase(it);
}

void ShipPieceColliderScaler::TryAddScaleTriggerCollider(Rigidbody* rb) {
  std::vector<BoxCollider*> boxes = rb->gameObject()->GetComponentsInChildren<BoxCollider>(true);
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
  if (boxes.size() == 1) {
    GameObject* holder = GameObject::Create(kTriggerCopyName, rb->transform());
    holder->SetTag(rb->gameObject()->tag());
    holder->SetLayer(rb->gameObject()->layer());
    copy = holder->AddComponent<BoxCollider>();
    copy->SetCenter(boxes[0]->center());
    copy->SetSize(boxes[0]->size());
    copy->SetIsTrigger(true);
  } else {
    copy = boxes[1]->gameObject()->GetComponent<BoxCollider>();
  }
  rigidTriggerColliderDict[rb] = Ref<BoxCollider>(copy);
  copy->transform()->SetLocalScale(Vector3(triggerColliderScale));
}

}  // namespace salvo
