// The formation: ring geometry, the count and its statistics, the fail at zero, the
// sideways placement and the duel with a warship's fire point.
#include "game/run/MissileManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"
#include "game/core/NotImplementedError.h"
#include "game/core/Playerstats.h"
#include "game/run/PlayerManager.h"
#include "game/ships/BattleshipFire.h"
#include "game/strike/Missile.h"
#include "game/strike/_3DButtonListener.h"
#include "tests/game/run/RunScene.h"

namespace salvo {
namespace {

// In these tests openedMissiles includes the main missile, while clonedMissiles does not. With n
// missiles open, clones 0 to n - 2 are active.
class MissileManagerTest : public testing::RunFixture {
 protected:
  static int Gained() { return Playerstats::Get().missile; }
  static int OpenClones() {
    int open = 0;
    for (const Ref<MissileParent>& clone : Formation().clonedMissiles)
      open += clone->gameObject()->activeSelf() ? 1 : 0;
    return open;
  }
  // Explosions of missiles a gate took: they are parented under the formation's holder.
  static int Explosions() {
    // Relies on the holder being the player's first child and on the explosion's object name, so
    // reordering the children or renaming the prefab would break the count.
    Transform* holder = Player().transform()->GetChild(0);
    int count = 0;
    for (int i = 0; i < holder->childCount(); ++i)
      count += holder->GetChild(i)->gameObject()->name() == "SmallExplosion" ? 1 : 0;
    return count;
  }
};

TEST_F(MissileManagerTest, ClonesSitOnClosedRingsAroundTheMainMissile) {
  Build();
  MissileManager& f = Formation();
  // Twelve rings of 5k clones: 5 x (1 + 2 + ... + 12) = 5 x 78 = 390.
  ASSERT_EQ(f.spawnedMissileCount, 390);
  ASSERT_EQ(f.clonedMissiles.size(), 390u);
  const Vector3 centre = f.mainMissile->transform()->position();
  // Clone 0 lies at angle zero on the first ring, straight to the side of the main missile.
  const Vector3 first = f.getCachedWorldPos(0) - centre;
  EXPECT_NEAR(first.x, 1.f / 15.f, 1e-5f);
  EXPECT_NEAR(first.y, 0.f, 1e-5f);
  EXPECT_NEAR(first.z, 0.f, 1e-5f);
  // Ring k holds 5k clones at radius k/15; its last clone sits one step short of closing it.
  int index = 0;
  // The index runs on from ring to ring: clones 0 to 4 form ring 1, 5 to 14 ring 2, and the last
  // ring has radius 0.8. Only the distance from the centre is checked here, not the spacing along
  // the ring.
  for (int k = 1; k <= 12; ++k) {
    for (int j = 0; j < 5 * k; ++j, ++index) {
      const Vector3 offset = f.getCachedWorldPos(index) - centre;
      ASSERT_NEAR(std::hypot(offset.x, offset.y), k / 15.f, 1e-4f) << "clone " << index;
    }
  }
  EXPECT_EQ(f.clonedMissiles[0]->gameObject()->name(), "0");
  EXPECT_EQ(f.mainMissile->gameObject()->name(), "-1");
  EXPECT_EQ(f.missilePositions[5].startPos, f.clonedMissiles[5]->transform()->localPosition().x);
  EXPECT_EQ(f.openedMissiles, 1);
  EXPECT_EQ(OpenClones(), 0);
  EXPECT_EQ(Gained(), 1) << "the main missile counts when the formation opens";
}

TEST_F(MissileManagerTest, CountIsCappedAndGainsAreCountedButLossesAreNot) {
  Build();
  MissileManager& f = Formation();
  // 500 is cut to 391, the 390 clones and the main missile.
  f.openMissiles(500, false, false);
  EXPECT_EQ(f.openedMissiles, 391);
  EXPECT_EQ(OpenClones(), 390);
  EXPECT_EQ(f.missileCountTxt->text, "391");
  EXPECT_EQ(Gained(), 391);

  // The second argument makes the loss silent: 381 missiles go without an explosion. The gained
  // total does not fall either.
  f.openMissiles(10, true, false);
  EXPECT_EQ(Explosions(), 0) << "a silent loss";
  EXPECT_EQ(Gained(), 391);
  // From 10 to 4 the open clones shrink from 0 to 8 down to 0 to 2, so six are lost, this time
  // with explosions.
  f.openMissiles(4, false, false);
  EXPECT_EQ(OpenClones(), 3);
  EXPECT_EQ(Explosions(), 6) << "clones 3 to 8 explode";
  EXPECT_FALSE(f.clonedMissiles[3]->missile->gameObject()->activeSelf());
  EXPECT_EQ(Gained(), 391);
  // Gains add to the total even when they only replace missiles lost before: 391 + 6 = 397.
  f.openMissiles(10, false, false);
  EXPECT_EQ(Gained(), 397) << "4 to 10 gains 6";
  EXPECT_FALSE(Game().failed);
}

TEST_F(MissileManagerTest, ZeroFailsOnceAndKeepsOneCounted) {
  Build();
  MissileManager& f = Formation();
  f.openMissiles(5, false, false);
  // The label shows 0 and the main missile is hidden, but openedMissiles stays at 1.
  f.openMissiles(0, false, false);
  EXPECT_EQ(f.missileCountTxt->text, "0");
  EXPECT_FALSE(f.mainMissile->gameObject()->activeSelf());
  EXPECT_EQ(f.openedMissiles, 1);
  EXPECT_TRUE(Game().failed);
  // Holds the gained missile total, which the second call below must leave unchanged.
  const int fails = Playerstats::Get().missile;
  f.openMissiles(-3, false, false);  // a repeat is absorbed by the flow controller
  EXPECT_EQ(Playerstats::Get().missile, fails);
}

TEST_F(MissileManagerTest, SidewaysPlacementEasesTowardsTheLimitAndNeedsEnoughPositions) {
  Build();
  MissileManager& f = Formation();
  // Opens clones 0 to 9, which leaves clone 10 as the closed one checked below.
  f.openMissiles(11, false, false);
  for (MissilePosData& p : f.missilePositions)
    p.endPos = p.startPos * 0.25f;
  // The progress is cubed: 0.5 x 0.5 x 0.5 = 0.125, so a clone has covered an eighth of the way to
  // its endPos.
  f.MissilePosUpdate(0.5f);
  const MissilePosData& p = f.missilePositions[3];
  // In-cubic at a half: an eighth of the way.
  EXPECT_NEAR(f.clonedMissiles[3]->transform()->localPosition().x,
              p.startPos + (p.endPos - p.startPos) * 0.125f, 1e-5f);
  EXPECT_FLOAT_EQ(f.clonedMissiles[10]->transform()->localPosition().x,
                  f.missilePositions[10].startPos)
      << "closed clones stay put";

  // Eleven missiles are still open, so nine positions are too few and the update must throw
  // instead of reading past the end of the list.
  f.missilePositions.resize(9);
  // Caught by hand because the message is checked as well as the type.
  try {
    f.MissilePosUpdate(0.f);
    ADD_FAILURE() << "expected an error";
  } catch (const NotImplementedError& error) {
    EXPECT_STREQ(error.what(), "opened missile count bigger than missile position count!");
  }
}

TEST_F(MissileManagerTest, AFirePointTakesBetweenItsMinimumAndMaximum) {
  Build();
  GameObject* ship = GameObject::Create("ship");
  auto* fire = ship->AddComponent<BattleshipFire>();
  fire->minMissileCount = 2;
  fire->maxMissileCount = 5;
  fire->battleshipReachTime = 0.5f;
  fire->collisionTransform = GameObject::Create("hit", ship->transform())->transform();
  fire->collisionTransform->SetPosition(Vector3(0.f, 0.f, 40.f));
  fire->missileOutPosTransforms = {GameObject::Create("launch", ship->transform())->transform()};
  MissileManager& f = Formation();

  f.openMissiles(9, false, false);
  ASSERT_TRUE(f.BattleshipHitRequest(fire));
  // The maximum of 5 is taken at once: 9 - 5 = 4. The clones themselves are checked a frame later.
  EXPECT_EQ(f.openedMissiles, 4);
  EXPECT_EQ(Taken("MissilePool"), 6) << "5 copies of the player's and 1 of the ship's";
  Frames(1);
  EXPECT_TRUE(f.clonedMissiles[2]->gameObject()->activeSelf());
  EXPECT_FALSE(f.clonedMissiles[3]->gameObject()->activeSelf());
  EXPECT_EQ(Explosions(), 0) << "missiles taken by the duel leave silently";
  // The flight takes 0.5 s, or 30 frames, so 40 leave time for the copies to return to the pool.
  Frames(40);
  EXPECT_EQ(Taken("MissilePool"), 0) << "every copy is back once it arrived";

  // With 2 open, giving the minimum of 2 would leave none, so the request is refused and the count
  // stays as it was. The duel therefore cannot fail the run here.
  for (int count : {2, 1}) {
    f.openMissiles(count, false, false);
    EXPECT_FALSE(f.BattleshipHitRequest(fire)) << count;
    EXPECT_EQ(f.openedMissiles, count);
  }
  EXPECT_FALSE(Game().failed);
}

TEST_F(MissileManagerTest, AShipFiresBackWhenTheCameraReachesTheEnd) {
  Build();
  GameObject* ship = GameObject::Create("ship");
  auto* fire = ship->AddComponent<BattleshipFire>();
  fire->battleshipReachTime = 0.5f;
  fire->collisionTransform = GameObject::Create("hit", ship->transform())->transform();
  fire->collisionTransform->SetPosition(Vector3(0.f, 2.f, 30.f));
  // Three launch points, and the ship sends one missile from each of them.
  for (int i = 0; i < 3; ++i) {
    Transform* launch = GameObject::Create("launch", ship->transform())->transform();
    launch->SetPosition(Vector3(static_cast<float>(i), 0.f, 60.f));
    fire->missileOutPosTransforms.emplace_back(launch);
  }
  Frames(1);
  _3DButtonListener& listener = _3DButtonListener::Get();
  Formation().openMissiles(9, false, false);

  Player().OnEndReachedCamEvent.Invoke(0.25f);  // the end move takes 0.25 s
  EXPECT_FALSE(listener.enabled()) << "no strike input while the ship fires";
  // The end move lasts 0.25 s, or 15 frames, so after 16 the volleys have just left and nothing
  // has met yet.
  Frames(16);
  EXPECT_EQ(Formation().openedMissiles, 4);
  EXPECT_EQ(Taken("MissilePool"), 8) << "5 of the player's and 3 of the ship's fly";
  EXPECT_EQ(Taken("BigExplosion"), 0);
  // 31 frames pass the reach time of 0.5 s. The volleys have met by then, and strike input is back
  // on.
  Frames(31);
  EXPECT_EQ(Taken("BigExplosion"), 1) << "one explosion where the volleys meet";
  EXPECT_TRUE(listener.enabled());
  Frames(30);
  EXPECT_EQ(Taken("MissilePool"), 0);
}

}  // namespace
}  // namespace salvo
