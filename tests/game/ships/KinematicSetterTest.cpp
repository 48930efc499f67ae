// The seabed freezes falling fragments where they land, and only fragments.
#include "game/ships/KinematicSetter.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class KinematicSetterTest : public testing::EngineFixture {
 protected:
  // Physics is installed after the base fixture is set up, and before any piece exists that has to
  // fall.
  void SetUp() override {
    EngineFixture::SetUp();
    Physics::Install();
  }
  // The new body is left non-kinematic, so it drops from y = 2 as soon as frames run.
  static Rigidbody* Falling(const char* tag, float x) {
    GameObject* piece = GameObject::Create("piece");
    piece->SetTag(tag);
    piece->transform()->SetPosition(Vector3(x, 2.f, 0.f));
    piece->AddComponent<BoxCollider>();
    return piece->AddComponent<Rigidbody>();
  }
};

TEST_F(KinematicSetterTest, FragmentsFreezeWhereTheyLandOthersDoNot) {
  GameObject* seabed = GameObject::Create("seabed");
  // The slab is 1 thick around y = 0, so its top is at 0.5 and a unit box resting on it has its
  // centre at 1.
  seabed->AddComponent<BoxCollider>()->SetSize(Vector3(20.f, 1.f, 20.f));
  seabed->AddComponent<KinematicSetter>();
  Rigidbody* fragment = Falling("ShipPiece", -3.f);
  Rigidbody* crate = Falling("Untagged", 3.f);
  // At 60 frames a second this is 1.5 s, time for both pieces to come down.
  Frames(90);
  EXPECT_TRUE(fragment->isKinematic());
  EXPECT_NEAR(fragment->transform()->position().y, 1.f, 0.2f) << "frozen on the surface";
  EXPECT_FALSE(crate->isKinematic());
}

}  // namespace
}  // namespace salvo
