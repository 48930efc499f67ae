// The solid collider of a fragment is scaled through a copy that replaces its own box, and
// the trigger copy made afterwards is built from that copy alone.
#include "game/ships/ShipPieceColliderScaler.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class ShipPieceColliderScalerTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Physics::Install();
    // The pieces are created under this object, and the factors are set before any collider is
    // scaled.
    scaler = GameObject::Create("ship")->AddComponent<ShipPieceColliderScaler>();
    scaler->scale = 0.9f;
    scaler->triggerColliderScale = 1.2f;
  }
  ShipPieceColliderScaler* scaler = nullptr;
};

TEST_F(ShipPieceColliderScalerTest, TheSolidCopyReplacesTheFragmentsOwnBox) {
  GameObject* piece = GameObject::Create("piece", scaler->transform());
  piece->SetTag("ShipPiece");
  piece->SetLayer(7);
  auto* own = piece->AddComponent<BoxCollider>();
  // Three different extents make a copy with swapped axes fail the size checks.
  own->SetSize(Vector3(2.f, 1.f, 3.f));
  auto* body = piece->AddComponent<Rigidbody>();
  scaler->AddScaleCollider(body);
  // This follows with no frame in between, so the trigger copy is requested right after the own
  // box is replaced. Exactly two boxes afterwards mean that only one trigger was made.
  scaler->TryAddScaleTriggerCollider(body);
  Frames(1);

  EXPECT_EQ(piece->GetComponent<BoxCollider>(), nullptr) << "its own box is gone";
  std::vector<BoxCollider*> boxes = piece->GetComponentsInChildren<BoxCollider>();
  ASSERT_EQ(boxes.size(), 2u);
  // The order of the children is not part of the contract, so the two boxes are told apart by
  // their trigger flag.
  BoxCollider* solid = boxes[0]->isTrigger() ? boxes[1] : boxes[0];
  BoxCollider* trigger = boxes[0]->isTrigger() ? boxes[0] : boxes[1];
  EXPECT_EQ(solid->gameObject()->name(), ShipPieceColliderScaler::kSolidCopyName);
  EXPECT_EQ(solid->gameObject()->tag(), "ShipPiece");
  EXPECT_EQ(solid->gameObject()->layer(), 7);
  // The size is copied unchanged and the scaling sits on the child's transform: 2 wide at 0.9
  // gives an effective 1.8, and the trigger at 1.2 gives 2.4.
  EXPECT_EQ(solid->size(), Vector3(2.f, 1.f, 3.f));
  EXPECT_EQ(solid->transform()->localScale(), Vector3(0.9f));
  // The box now sits on a child but must still belong to the piece's body, or hits on it would not
  // move that body.
  EXPECT_EQ(solid->attachedRigidbody(), body);
  EXPECT_EQ(trigger->size(), Vector3(2.f, 1.f, 3.f));
  EXPECT_EQ(trigger->transform()->localScale(), Vector3(1.2f));
  EXPECT_EQ(scaler->rigidTriggerColliderDict.at(body).get(), trigger);
}

TEST_F(ShipPieceColliderScalerTest, AFragmentWithoutABoxIsReportedAndLeftAlone) {
  auto* body = GameObject::Create("piece", scaler->transform())->AddComponent<Rigidbody>();
  Log::StartCapture();
  scaler->AddScaleCollider(body);
  EXPECT_TRUE(Log::CapturedContains("No collider to scale on piece!"));
  // A failed attempt must not leave an empty copy object behind.
  EXPECT_EQ(body->transform()->childCount(), 0);
}

}  // namespace
}  // namespace salvo
