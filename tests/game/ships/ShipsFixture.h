#pragma once
// A fresh run with physics and a destruction saver, and fragments built as the warship
// content builds them: a kinematic tagged body with a solid box and an enlarged trigger copy
// on a child, carrying a graph node.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/ships/BattleshipSaver.h"
#include "game/ships/ShipGroupConnectivity.h"
#include "tests/support/EngineFixture.h"

namespace salvo::testing {

class ShipsFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Physics::Install();
    saver = GameObject::Create("saver")->AddComponent<BattleshipSaver>();
  }

  // A 1 m fragment whose trigger copy is 1.2 m: fragments 1.1 m apart meet only by their copies.
  static ShipGroupConnectivity* Fragment(const std::string& name, Vector3 position,
                                         Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetTag(ShipGroupConnectivity::kShipPieceTag);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    GameObject* copy = GameObject::Create("triggerColliderScaler", go->transform());
    copy->SetTag(ShipGroupConnectivity::kShipPieceTag);
    copy->transform()->SetLocalPosition(Vector3(0.f));
    copy->transform()->SetLocalScale(Vector3(1.2f));
    copy->AddComponent<BoxCollider>()->SetIsTrigger(true);
    return go->AddComponent<ShipGroupConnectivity>();
  }

  BattleshipSaver* saver = nullptr;
};

}  // namespace salvo::testing
