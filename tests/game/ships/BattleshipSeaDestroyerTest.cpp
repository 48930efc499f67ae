// A ship whose sea trigger meets the water is destroyed (callbacks, destroy key) without its
// damage being full, so its areas stay intact; other colliders do nothing.
#include "game/ships/BattleshipSeaDestroyer.h"

#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "tests/game/ships/BattleshipFixture.h"

namespace salvo {
namespace {

class BattleshipSeaDestroyerTest : public testing::BattleshipFixture {
 protected:
  // A ship at x with a sea trigger under it, over a trigger block tagged `tag` (water is a
  // trigger, so falling fragments pass through it).
  Battleship* ShipOver(const char* tag, float x) {
    Battleship* ship = MakeShip(10, {0.f, 1.f});
    ship->transform()->SetPosition(Vector3(x, 0.f, 0.f));
    GameObject* trigger = GameObject::Create("sea trigger", ship->transform());
    trigger->transform()->SetLocalPosition(Vector3(0.f, -2.f, 0.f));
    trigger->AddComponent<BoxCollider>()->SetIsTrigger(true);
    trigger->AddComponent<BattleshipSeaDestroyer>();
    GameObject* below = GameObject::Create("below");
    below->SetTag(tag);
    below->transform()->SetPosition(Vector3(x, -20.f, 0.f));
    below->AddComponent<BoxCollider>()->SetSize(Vector3(30.f, 1.f, 30.f));
    below->GetComponent<BoxCollider>()->SetIsTrigger(true);
    return ship;
  }
};

TEST_F(BattleshipSeaDestroyerTest, SlidingIntoWaterDestroysTheShipButKeepsItsAreas) {
  Battleship* sinking = ShipOver("Water", 0.f);
  Battleship* aground = ShipOver("Untagged", 100.f);
  Frames(1);
  for (Battleship* ship : {sinking, aground})
    for (int volley = 0; volley < 3; ++volley)
      Volley(ship, ship->transform()->position());
  int destroyedCalls = 0;
  std::vector<BattleshipBase*> announced;
  sinking->OnShipDestroyed.AddListener([&destroyedCalls] { ++destroyedCalls; });
  BattleshipBase::OnShipDestroyedStatic->AddListener(
      [&announced](BattleshipBase* ship) { announced.push_back(ship); });

  for (Battleship* ship : {sinking, aground})
    ship->transform()->SetPosition(ship->transform()->position() + Vector3(0.f, -18.f, 0.f));
  Frames(3);

  EXPECT_TRUE(sinking->destroyedShip);
  EXPECT_EQ(destroyedCalls, 1);
  EXPECT_EQ(announced, std::vector<BattleshipBase*>{sinking});
  const int mission = Battleship::CurrentMissionIndex();
  EXPECT_EQ(Prefs::GetInt(sinking->GetShipDestroyKey(mission), 0), 1);
  EXPECT_EQ(sinking->DamageCount(), 3) << "the damage count stays where it was";
  EXPECT_TRUE(AreaOf(sinking).isAlive);
  for (const Ref<Rigidbody>& body : AreaOf(sinking).childRbs)
    EXPECT_TRUE(body->isKinematic()) << "fragments stay in place";

  EXPECT_FALSE(aground->destroyedShip) << "only water sinks a ship";
  EXPECT_EQ(Prefs::GetInt(aground->GetShipDestroyKey(mission), 0), 0);
}

}  // namespace
}  // namespace salvo
