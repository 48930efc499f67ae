/*
 * Follows effects from the pool through ParticleManager and back again. Get places, thins out and
 * plays a copy, then returns it after the given time; GetNoActive leaves the emission, the
 * activation and the playing alone but still returns the copy. Since copies are reused, a change
 * made to one stays on it for its next use.
 */
#include "game/services/ParticleManager.h"

#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "game/services/Pool.h"
#include "tests/game/services/ServicesFixture.h"

namespace salvo {
namespace {

class ParticleManagerTest : public testing::ServicesFixture {
 protected:
  // The pool is built before the manager because effects are taken from it, and the frame has to
  // run before Find can return the manager.
  void SetUp() override {
    ServicesFixture::SetUp();
    pool = Pool::Build({{.name = "BigExplosion", .prefab = {kEffect, nullptr}, .size = 2}});
    particles = GameObject::Create("Particles")->AddComponent<ParticleManager>();
    Frames(1);  // Start registers the manager
  }
  Transform* Holder() { return pool->SubPoolDictionary.At("BigExplosion")->transform(); }

  Pool* pool = nullptr;
  ParticleManager* particles = nullptr;
};

TEST_F(ParticleManagerTest, AnEffectPlaysWhereAskedAndGoesBackAfterItsTime) {
  ASSERT_EQ(ParticleManager::Find(), particles);
  GameObject* effect = particles->Get("BigExplosion", {3.f, 0.f, 4.f}, 50, 0.5f);
  auto* system = effect->GetComponent<ParticleSystem>();
  EXPECT_TRUE(effect->activeInHierarchy());
  EXPECT_EQ(effect->transform()->position(), Vector3(3.f, 0.f, 4.f));
  EXPECT_TRUE(system->isPlaying());
  EXPECT_EQ(system->main.maxParticles, 50);
  // Emission drops to a tenth, from 1 to 0.1, and the child system below is reduced along with its
  // parent.
  EXPECT_FLOAT_EQ(system->emission.rateOverTimeMultiplier, 0.1f);
  EXPECT_EQ(system->emission.bursts[0].count, 3);
  auto* sparks = effect->transform()->GetChild(0)->gameObject()->GetComponent<ParticleSystem>();
  EXPECT_EQ(sparks->emission.bursts[0].count, 1);  // a tenth of 5, at least one

  // Re-parented by its user, it still goes home.
  GameObject* ship = GameObject::Create("ship");
  Pool::Set(effect, ship);
  // 20 frames are 0.33 s, before the 0.5 s are up; the next 20 bring it to 0.67 s.
  Frames(20);
  EXPECT_EQ(effect->transform()->parent(), ship->transform());
  Frames(20);
  EXPECT_EQ(effect->transform()->parent(), Holder());
  EXPECT_FALSE(effect->activeInHierarchy());
}

TEST_F(ParticleManagerTest, TheReductionCompoundsAndAZeroPositionLeavesTheCopy) {
  // A time of 0 sends the copy back within the two frames below, placing it behind the pool's
  // other copy.
  GameObject* first = particles->Get("BigExplosion", {1.f, 1.f, 1.f}, 10, 0.f);
  Frames(2);
  ASSERT_EQ(Holder()->GetChild(1)->gameObject(), first);  // back at the end of the pool
  // Takes the other copy, so that the next Get must hand out first again.
  particles->Get("BigExplosion", {2.f, 2.f, 2.f}, 10, 1.f);
  first->transform()->SetPosition({9.f, 9.f, 9.f});
  // A zero position means "leave it where it is", so the copy keeps the (9, 9, 9) set above.
  GameObject* again = particles->Get("BigExplosion", Vector3(0.f), 10, 1.f);
  ASSERT_EQ(again, first);
  EXPECT_EQ(again->transform()->position(), Vector3(9.f, 9.f, 9.f));
  auto* system = again->GetComponent<ParticleSystem>();
  // Reduced on both uses: 1 * 0.1 * 0.1 = 0.01. The burst went from 3 to its floor of 1.
  EXPECT_NEAR(system->emission.rateOverTimeMultiplier, 0.01f, 1e-6f);
  EXPECT_EQ(system->emission.bursts[0].count, 1);
}

TEST_F(ParticleManagerTest, GetNoActiveLeavesActivatingAndPlayingToTheCaller) {
  GameObject* effect = particles->GetNoActive("BigExplosion", {0.f, 2.f, 0.f}, 7, 0.5f);
  auto* system = effect->GetComponent<ParticleSystem>();
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_FALSE(system->isPlaying());
  EXPECT_EQ(system->main.maxParticles, 7);
  EXPECT_FLOAT_EQ(system->emission.rateOverTimeMultiplier, 1.f);
  // The return timer runs although the effect was never activated: after 0.67 s it is back in its
  // holder.
  Frames(40);
  EXPECT_EQ(effect->transform()->parent(), Holder());
}

}  // namespace
}  // namespace salvo
