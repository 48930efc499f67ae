// Debris and dust from breaking fragments: only fragments broken off through the first area
// emit and lose their trigger copy, and a fragment without a mesh renderer gets a debris
// emitter that never emits.
#include "game/ships/BattleshipFractureParticle.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/fx/DebrisEmitter.h"
#include "engine/fx/DustEmitter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ships/ShipPieceColliderScaler.h"
#include "tests/game/ships/BattleshipFixture.h"

namespace salvo {
namespace {

// Breaks fragments by hand in a ship with two areas, then checks which of them answer with debris
// and dust. Break sends a fragment through the same two area calls for both areas, so the area
// alone separates the emitting fragments from the silent one. The test builds the areas, authors
// the ship again, adds trigger copies and emitters, and authors the particle component last, when
// the ship is complete. The checks follow some frames after the breaks.
class BattleshipFractureParticleTest : public testing::BattleshipFixture {
 protected:
  static Rigidbody* Fragment(const BattleshipArea& area, std::size_t index) {
    return area.childRbs.at(index).get();
  }
  // Calls PreExplosion before ExplodeExplodableRb and takes the area explicitly, so that a
  // fragment breaks through the area that holds it. The hit carries only an upward normal; its
  // point stays at the default.
  static void Break(BattleshipArea& area, Rigidbody* fragment) {
    RaycastHit hit;
    hit.normal = Vector3(0.f, 1.f, 0.f);
    BattleshipArea::PreExplosion(fragment);
    area.ExplodeExplodableRb(fragment, hit, false);
  }
};

TEST_F(BattleshipFractureParticleTest, OnlyTheFirstAreasFragmentsEmitAndLoseTheirTriggerCopy) {
  // The first area: a painted fragment and a bare one; the second area: a painted one.
  Battleship* ship = MakeShip(100, {0.f, 2.f});
  BattleshipArea& first = AreaOf(ship);
  auto paint = std::make_shared<Material>();
  Fragment(first, 0)->gameObject()->AddComponent<MeshRenderer>()->material = paint;
  GameObject* secondObject = GameObject::Create("area 2", ship->transform());
  GameObject* piece = GameObject::Create("piece", secondObject->transform());
  piece->transform()->SetLocalPosition(Vector3(0.f, 0.f, 5.f));
  piece->AddComponent<BoxCollider>();
  piece->AddComponent<Rigidbody>()->SetIsKinematic(true);
  piece->AddComponent<MeshRenderer>()->material = paint;
  auto* second = secondObject->AddComponent<BattleshipArea>();
  // The area is authored before the ship, as in MakeShip. The ship's second Author then runs with
  // both areas in place, and the assertion confirms that the first is still at the front, where
  // AreaOf looks.
  second->Author();
  ship->Author();
  ASSERT_EQ(ship->battleshipAreas.front().get(), &first);

  auto* scaler = ship->gameObject()->AddComponent<ShipPieceColliderScaler>();
  scaler->battleship = ship;
  // All three bodies get a trigger copy here, so an entry missing after the breaks was removed,
  // not simply absent from the start.
  for (BattleshipArea* area : {&first, second})
    for (const Ref<Rigidbody>& body : area->childRbs)
      scaler->TryAddScaleTriggerCollider(body.get());
  ship->gameObject()->AddComponent<DebrisEmitter>();
  ship->gameObject()->AddComponent<DustEmitter>();
  auto* fracture = ship->gameObject()->AddComponent<BattleshipFractureParticle>();
  fracture->Author();
  Frames(1);

  Rigidbody* painted = Fragment(first, 0);
  Rigidbody* bare = Fragment(first, 1);
  Rigidbody* elsewhere = Fragment(*second, 0);
  for (Rigidbody* body : {painted, bare})
    Break(first, body);
  Break(*second, elsewhere);
  Frames(2);

  const auto* paintedDebris = painted->GetComponent<DebrisEmitter>();
  ASSERT_NE(paintedDebris, nullptr);
  ASSERT_NE(paintedDebris->burst(), nullptr);
  EXPECT_EQ(paintedDebris->burst()->material, paint) << "chips in the fragment's paint";
  const auto* bareDebris = bare->GetComponent<DebrisEmitter>();
  ASSERT_NE(bareDebris, nullptr);
  EXPECT_EQ(bareDebris->burst(), nullptr) << "no mesh renderer: silent";
  for (Rigidbody* body : {painted, bare}) {
    ASSERT_NE(body->GetComponent<DustEmitter>(), nullptr);
    EXPECT_NE(body->GetComponent<DustEmitter>()->burst(), nullptr);
    EXPECT_FALSE(scaler->rigidTriggerColliderDict.contains(body));
    EXPECT_EQ(body->GetComponentInChildren<BoxCollider>(true)->isTrigger(), false)
        << "only the fragment's own box is left";
  }
  EXPECT_EQ(elsewhere->GetComponent<DebrisEmitter>(), nullptr);
  EXPECT_EQ(elsewhere->GetComponent<DustEmitter>(), nullptr);
  // Asserted before at(), which throws on a missing key.
  ASSERT_TRUE(scaler->rigidTriggerColliderDict.contains(elsewhere));
  EXPECT_TRUE(scaler->rigidTriggerColliderDict.at(elsewhere));
}

}  // namespace
}  // namespace salvo
