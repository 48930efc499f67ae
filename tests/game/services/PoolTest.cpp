/*
 * Covers the life of pooled copies: built under inactive holders, moved to Taken when handed out,
 * and put back at the end of their holder. Tests mostly judge by parentage, since a copy's parent
 * tells whether it is free, in use or lent to another object. Names matter as much, because a copy
 * finds its way home by its name, or failing that by its tag. Further tests cover filling, growth
 * of an empty pool, delayed return and templates added by a stage.
 */
#include "game/services/Pool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "tests/game/services/ServicesFixture.h"

namespace salvo {
namespace {

class PoolTest : public testing::ServicesFixture {
 protected:
  // "MissilePool" of three plain copies and "BigExplosion" of two effects, at (0, 5, 0).
  Pool* MakePool() {
    Pool* pool = Pool::Build(
        {{"MissilePool", {kPlain, nullptr}, 3}, {"BigExplosion", {kEffect, nullptr}, 2}});
    // Set away from the origin so that a returned copy's move to the pool's position can be told
    // from a reset to zero.
    pool->transform()->SetPosition({0.f, 5.f, 0.f});
    return pool;
  }
  static Transform* Holder(Pool* pool, const std::string& name) {
    return pool->SubPoolDictionary.At(name)->transform();
  }
};

TEST_F(PoolTest, BuildMakesInactiveHoldersOfNamedCopiesAndTaken) {
  Pool* pool = MakePool();
  EXPECT_EQ(Pool::Find(), pool);
  ASSERT_EQ(pool->SubPoolDictionary.entries().size(), 2u);
  EXPECT_EQ(pool->SubPoolDictionary.entries()[0].first, "MissilePool");
  for (const auto& [name, size] : {std::pair{"MissilePool", 3}, std::pair{"BigExplosion", 2}}) {
    Transform* holder = Holder(pool, name);
    EXPECT_EQ(holder->parent(), pool->transform());
    EXPECT_FALSE(holder->gameObject()->activeSelf());
    ASSERT_EQ(holder->childCount(), size) << name;
    // Copies count as inactive in the hierarchy because their holder is off; taking one out from
    // under it is part of making it live.
    for (Transform* copy : holder->children()) {
      EXPECT_EQ(copy->gameObject()->name(), name);  // no " (Clone)"
      EXPECT_FALSE(copy->gameObject()->activeInHierarchy());
    }
  }
  ASSERT_TRUE(pool->Taken);
  EXPECT_EQ(pool->Taken->name(), "Taken*");
  EXPECT_EQ(pool->Taken->transform()->parent(), pool->transform());
}

TEST_F(PoolTest, GetTakesTheOldestCopyAndSendBackPutsItLastAtThePool) {
  Pool* pool = MakePool();
  Transform* holder = Holder(pool, "MissilePool");
  GameObject* first = holder->GetChild(0)->gameObject();

  GameObject* taken = pool->Get("MissilePool");
  EXPECT_EQ(taken, first);
  EXPECT_TRUE(taken->activeInHierarchy());
  EXPECT_EQ(taken->transform()->parent(), pool->Taken->transform());
  EXPECT_EQ(holder->childCount(), 2);

  // Moved away first, so the position check after SendBack proves that the copy was brought to the
  // pool.
  taken->transform()->SetPosition({7.f, 0.f, 0.f});
  pool->SendBack(taken);
  EXPECT_EQ(holder->childCount(), 3);
  // Returned copies go to the end, index 2 of 3, so copies are used in rotation.
  EXPECT_EQ(holder->GetChild(2)->gameObject(), taken);
  EXPECT_EQ(taken->transform()->position(), Vector3(0.f, 5.f, 0.f));
  EXPECT_FALSE(taken->activeInHierarchy());

  GameObject* quiet = pool->GetNoActive("MissilePool");
  EXPECT_FALSE(quiet->activeSelf());
  EXPECT_EQ(quiet->transform()->parent(), pool->Taken->transform());
  EXPECT_EQ(pool->Return("MissilePool"), holder->GetChild(0)->gameObject());
}

TEST_F(PoolTest, AMissingPoolFailsNamingIt) {
  Pool* pool = MakePool();
  // Caught by hand because the message has to be examined as well as the type; FAIL covers the
  // case where nothing is thrown.
  try {
    pool->Get("NoSuchPool");
    FAIL() << "Get of a missing pool returned";
  } catch (const std::out_of_range& error) {
    EXPECT_NE(std::string(error.what()).find("NoSuchPool"), std::string::npos);
  }
  EXPECT_THROW(pool->FillPool("NoSuchPool", 2), std::out_of_range);
}

TEST_F(PoolTest, AnInactiveTemplateIsNoPool) {
  GameObject* root = GameObject::Create("Pool");
  // The root stays off while templates are added, so the pool is built from the finished set once
  // it is switched on below.
  root->SetActive(false);
  Pool* pool = root->AddComponent<Pool>();
  Prefabs::Instantiate(kPlain, root->transform())->SetName("Active");
  GameObject* sleeping = Prefabs::Instantiate(kPlain, root->transform());
  sleeping->SetName("Sleeping");
  sleeping->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(pool->itExists("Active"));
  EXPECT_THROW(pool->Get("Sleeping"), std::out_of_range);
}

TEST_F(PoolTest, FillingNeedsAPositiveCount) {
  Pool* pool = MakePool();
  for (int bad : {0, -2}) {
    Log::StartCapture();
    pool->FillPool("MissilePool", bad);
    EXPECT_TRUE(Log::CapturedContains("Number must be positive!"));
    pool->FillAllPools(bad);
    // Neither rejected call may change the pool, so the three original copies remain.
    EXPECT_EQ(Holder(pool, "MissilePool")->childCount(), 3);
  }
  // The number is added to each pool, not a size to reach: 3 + 2 = 5 and 2 + 2 = 4.
  pool->FillAllPools(2);
  EXPECT_EQ(Holder(pool, "MissilePool")->childCount(), 5);
  EXPECT_EQ(Holder(pool, "BigExplosion")->childCount(), 4);
}

TEST_F(PoolTest, SendBackFindsThePoolByNameThenTag) {
  Pool* pool = MakePool();
  GameObject* renamed = pool->Get("MissilePool");
  // The new name matches no pool, so the tag has to lead the copy home.
  renamed->SetName("Missile 12");
  renamed->SetTag("MissilePool");
  pool->SendBack(renamed);
  EXPECT_EQ(renamed->transform()->parent(), Holder(pool, "MissilePool"));

  // Neither name nor tag matches a pool: the object stays under Taken, and both failed lookups are
  // logged.
  GameObject* stranger = GameObject::Create("Stranger", pool->Taken->transform());
  stranger->SetTag("Debris");
  Log::StartCapture();
  pool->SendBack(stranger);
  EXPECT_EQ(stranger->transform()->parent(), pool->Taken->transform());
  EXPECT_TRUE(Log::CapturedContains("Stranger does not exist in SubPoolDictionary!"));
  EXPECT_TRUE(Log::CapturedContains("Debris does not exist in SubPoolDictionary!"));
}

TEST_F(PoolTest, SendBackAllChildrenOfRetriesAFirstChildOfNoPool) {
  Pool* pool = MakePool();
  GameObject* parent = GameObject::Create("parent");
  // Created before the copies, so it is the first child. The call keeps trying that child, which
  // belongs to no pool, and the two copies behind it stay, leaving three children.
  GameObject::Create("Stranger", parent->transform());
  Pool::Set(pool->Get("MissilePool"), parent);
  Pool::Set(pool->Get("MissilePool"), parent);
  pool->SendBackAllChildrenOf(parent);
  EXPECT_EQ(parent->transform()->childCount(), 3);

  // The earlier copies hang under parent, so Taken holds just these two, from different pools, and
  // each must reach its own holder.
  GameObject* a = pool->Get("MissilePool");
  GameObject* b = pool->Get("BigExplosion");
  pool->sendBackAllTakens();
  EXPECT_EQ(pool->Taken->transform()->childCount(), 0);
  EXPECT_EQ(a->transform()->parent(), Holder(pool, "MissilePool"));
  EXPECT_EQ(b->transform()->parent(), Holder(pool, "BigExplosion"));
}

TEST_F(PoolTest, SendBackDelayedWaitsGameSeconds) {
  Pool* pool = MakePool();
  GameObject* copy = pool->Get("MissilePool");
  pool->SendBackDelayed(copy, 0.5f);
  // The copy must still be out before 0.5 s and be home after the next 20 frames, at about 0.67 s.
  Frames(20);  // 0.33 s
  EXPECT_EQ(copy->transform()->parent(), pool->Taken->transform());
  Frames(20);
  EXPECT_EQ(copy->transform()->parent(), Holder(pool, "MissilePool"));
}

TEST_F(PoolTest, AnExhaustedPoolGrowsFromItsPrefabAndSaysSo) {
  Pool* pool = MakePool();
  // Takes the three prepared copies, so the next Get has to create one.
  for (int i = 0; i < 3; ++i)
    pool->Get("MissilePool");
  Log::StartCapture();
  GameObject* extra = pool->Get("MissilePool");
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->name(), "MissilePool");
  EXPECT_TRUE(extra->activeInHierarchy());
  EXPECT_TRUE(Log::CapturedContains("MissilePool pool is empty"));
  // Return gives null on an empty pool, whereas Get makes a new copy.
  EXPECT_EQ(pool->Return("MissilePool"), nullptr);
  // With a fresh capture, the missing message shows that growth goes on while the notice is not
  // repeated.
  Log::StartCapture();
  ASSERT_NE(pool->Get("MissilePool"), nullptr);
  EXPECT_FALSE(Log::CapturedContains("pool is empty")) << "said once per pool";
}

TEST_F(PoolTest, StageWrapAddsOnlyNewTemplates) {
  Pool* pool = MakePool();
  GameObject* stage = GameObject::Create("stage");
  GameObject* duplicate = Prefabs::Instantiate(kPlain, stage->transform());
  duplicate->SetName("MissilePool");
  // Both objects are destroyed below, so they are watched through Ref, which tests false once its
  // object is gone; a raw pointer could not show that.
  const Ref<GameObject> stageRef(stage), duplicateRef(duplicate);
  Prefabs::Instantiate(kPlain, stage->transform())->SetName("Rocket");
  pool->createPoolStageWrap(stage);
  // MissilePool already exists, so the stage's template of that name adds nothing and the count
  // stays at 3.
  EXPECT_EQ(Holder(pool, "MissilePool")->childCount(), 3);
  ASSERT_TRUE(pool->itExists("Rocket"));
  EXPECT_EQ(Holder(pool, "Rocket")->childCount(), 1);
  Frames(1);  // the stage root and the duplicate template go at the frame's end
  EXPECT_FALSE(stageRef);
  EXPECT_FALSE(duplicateRef);
}

}  // namespace
}  // namespace salvo
