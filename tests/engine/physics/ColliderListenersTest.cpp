// The listeners of a collider are found once and kept; these tests change them after the
// collider entered the world and check each change is heard.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/physics/detail/ColliderListeners.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace salvo::testing {
namespace {

class ColliderListenersTest : public PhysicsFixture {
 protected:
  static long Count(const std::string& line) { return Recorder::Count(line); }
  // A trigger gate at the origin, and a missile with a recorder that passes through it on
  // each call of Pass.
  void SetUpGate() {
    gate_ = Box("gate", Vector3(0.f));
    gate_->GetComponent<BoxCollider>()->SetIsTrigger(true);
    missile_ = Box("missile", Vector3(0, 0, -3), Vector3(0.2f));
    Body(missile_, true);
    missile_->AddComponent<Recorder>();
    Frames(2);
  }
  void Pass() {
    Recorder::log().clear();
    missile_->transform()->SetPosition(Vector3(0.f));
    Frames(2);
    missile_->transform()->SetPosition(Vector3(0, 0, 3));
    Frames(2);
    missile_->transform()->SetPosition(Vector3(0, 0, -3));
    Frames(2);
  }
  GameObject* gate_ = nullptr;
  GameObject* missile_ = nullptr;
};

TEST_F(ColliderListenersTest, GateHearsWhatItsListenerComponentsAreNow) {
  SetUpGate();
  Pass();  // the gate's (empty) set of listeners is found here
  EXPECT_EQ(Count("gate:enter missile"), 0);
  EXPECT_EQ(Count("missile:enter gate"), 1);

  auto* recorder = gate_->AddComponent<Recorder>();
  Pass();
  EXPECT_EQ(Count("gate:enter missile"), 1);
  EXPECT_EQ(Count("gate:exit missile"), 1);

  recorder->SetEnabled(false);
  Pass();
  EXPECT_EQ(Count("gate:enter missile"), 0);
  EXPECT_EQ(Count("missile:enter gate"), 1);

  recorder->SetEnabled(true);
  Pass();
  EXPECT_EQ(Count("gate:enter missile"), 1);

  Object::Destroy(recorder);
  Frames(1);
  Pass();
  EXPECT_EQ(Count("gate:enter missile"), 0);
  EXPECT_EQ(Count("missile:exit gate"), 1);
}

TEST_F(ColliderListenersTest, ChildColliderIsHeardOnItsNewBodyObjectAfterItsBodyChanged) {
  GameObject* gate = Box("gate", Vector3(0.f));
  gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
  gate->AddComponent<Recorder>();
  GameObject* fleet = GameObject::Create("fleet");
  fleet->transform()->SetPosition(Vector3(0, 0, -5));
  fleet->AddComponent<Recorder>();
  GameObject* ship = GameObject::Create("ship", fleet->transform());
  ship->transform()->SetLocalPosition(Vector3(0.f));
  Rigidbody* shipBody = Body(ship, true);
  ship->AddComponent<Recorder>();
  Box("hull", Vector3(0, 0, -5), Vector3(0.5f), ship->transform());
  Frames(2);
  fleet->transform()->SetPosition(Vector3(0.f));
  Frames(2);
  EXPECT_EQ(Count("ship:enter gate"), 1);
  EXPECT_EQ(Count("fleet:enter gate"), 0);
  fleet->transform()->SetPosition(Vector3(0, 0, -5));
  Frames(2);
  EXPECT_EQ(Count("ship:exit gate"), 1);

  // The ship's body goes and the fleet gets one: the hull is now part of the fleet's body.
  Object::Destroy(shipBody);
  Body(fleet, true);
  Frames(2);
  Recorder::log().clear();
  fleet->transform()->SetPosition(Vector3(0.f));
  Frames(2);
  EXPECT_EQ(Count("fleet:enter gate"), 1);
  EXPECT_EQ(Count("ship:enter gate"), 0);
  EXPECT_EQ(Count("gate:enter hull"), 1);
}

TEST_F(ColliderListenersTest, ASlotTakenByAColliderWithoutABodyObjectKeepsNoneOfTheLastOnes) {
  // A child collider of a body with a listener, then a collider of its own object in the same
  // slot: the body object's listeners (destroyed with it) must not stay in the slot's set.
  GameObject* ship = GameObject::Create("ship");
  Body(ship, true);
  ship->AddComponent<Recorder>();
  GameObject* hull = Box("hull", Vector3(0.f), Vector3(1.f), ship->transform());
  GameObject* buoy = Box("buoy", Vector3(5.f, 0.f, 0.f));
  detail::ColliderListeners listeners;
  const detail::ColliderListeners::Set& before =
      listeners.Of(0, *hull->GetComponent<BoxCollider>());
  ASSERT_EQ(before.sides[1].object, ship);
  ASSERT_EQ(before.sides[1].entries.size(), 1u);

  listeners.Invalidate(0);
  const detail::ColliderListeners::Set& after = listeners.Of(0, *buoy->GetComponent<BoxCollider>());
  EXPECT_EQ(after.sides[0].object, buoy);
  EXPECT_EQ(after.sides[1].object, nullptr);
  EXPECT_TRUE(after.sides[0].entries.empty());
  EXPECT_TRUE(after.sides[1].entries.empty());
}

// Adds a recorder to its own object on the first entry it hears.
class Adder : public Component, public PhysicsListener {
 public:
  int entries = 0;
  void OnTriggerEnter(Collider&) override {
    if (entries++ == 0)
      gameObject()->AddComponent<Recorder>();
  }
};

TEST_F(ColliderListenersTest, ListenerAddedDuringAnEventHearsThatEventOnce) {
  SetUpGate();
  auto* adder = gate_->AddComponent<Adder>();
  gate_->AddComponent<Recorder>();
  Recorder::log().clear();
  missile_->transform()->SetPosition(Vector3(0.f));
  Frames(2);
  // The recorder there before and the one the adder added each hear the entry once.
  EXPECT_EQ(adder->entries, 1);
  EXPECT_EQ(Count("gate:enter missile"), 2);
  EXPECT_EQ(Count("missile:enter gate"), 1);
  missile_->transform()->SetPosition(Vector3(0, 0, 3));
  Frames(2);
  EXPECT_EQ(Count("gate:exit missile"), 2);
}

}  // namespace
}  // namespace salvo::testing
