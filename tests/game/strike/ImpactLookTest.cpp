// How a strike looks: the pooled explosion keeps its whole fireball however often the
// effects manager thins its copy, struck fragments flash white and get their own paint
// back, and the last ship's slow motion slows game time for a while and then gives it
// back, waiting out a pause and leaving a pace someone else set alone.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/fx/Fx.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameLayers.h"
#include "game/services/ParticleManager.h"
#include "game/services/Pool.h"
#include "game/strike/HitFlash.h"
#include "game/strike/ImpactFx.h"
#include "game/strike/StrikeSlowMotion.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

constexpr const char* kExplosion = "test/strike/explosion";

class ImpactLookTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Fx::Install();
    Tweens::Install();
    GameLayers::Define();
    Time::SetTimeScale(1.f);
  }
};

int LiveParticles(GameObject* root) {
  int n = 0;
  for (ParticleSystem* system : root->GetComponentsInChildren<ParticleSystem>(true))
    n += system->particleCount();
  return n;
}

TEST_F(ImpactLookTest, AnExplosionKeepsItsFireballEachTimeItsCopyComesBack) {
  if (!Prefabs::Has(kExplosion))
    Prefabs::Register(kExplosion, [](const nlohmann::json&) {
      GameObject* root = GameObject::Create("explosion");
      ImpactFx::BuildExplosion(root, false);
      return root;
    });
  Pool::Build({{.name = "BigExplosion", .prefab = {kExplosion, nullptr}, .size = 1}});
  auto* effects = GameObject::Create("effects")->AddComponent<ParticleManager>();
  Frames(1);
  int first = -1;
  for (int use = 0; use < 4; ++use) {
    GameObject* copy = effects->Get("BigExplosion", Vector3(0.f, 5.f, 0.f), 100, 0.5f);
    ASSERT_NE(copy, nullptr);
    Frames(12);  // every burst has gone off, nothing has died yet
    const int live = LiveParticles(copy);
    if (first < 0)
      first = live;
    EXPECT_EQ(live, first) << "use " << use;
    EXPECT_GT(live, 30);  // core, flames, sparks and smoke
    Frames(60);           // back in the pool
  }
}

TEST_F(ImpactLookTest, AStruckFragmentFlashesWhiteAndGetsItsPaintBack) {
  auto* flash = GameObject::Create("shooter")->AddComponent<HitFlash>();
  auto* piece = GameObject::Create("fragment")->AddComponent<MeshRenderer>();
  auto paint = std::make_shared<Material>();
  piece->material = paint;
  Frames(1);
  flash->Show(piece, 0.1f);
  flash->Show(piece, 0.1f);  // shown twice: still one flash, the paint kept once
  EXPECT_NE(piece->material, paint);
  EXPECT_EQ(HitFlash::PaintOf(*piece), paint);  // what its chips are drawn with
  EXPECT_EQ(flash->flashing(), 1);
  Frames(8);
  EXPECT_EQ(piece->material, paint);
  EXPECT_EQ(flash->flashing(), 0);

  // A flash still showing when the shooter goes is put back too.
  flash->Show(piece, 5.f);
  Object::Destroy(flash);
  Frames(1);
  EXPECT_EQ(piece->material, paint);
}

TEST_F(ImpactLookTest, SlowMotionGivesGameTimeBackAfterItsRealSeconds) {
  struct Case {
    const char* name;
    float pauseAt;     // real seconds into it when the game is paused (negative: never)
    float otherScale;  // a pace set by someone else meanwhile (0: none)
    float scaleAfter;  // the time scale 2 s later
  };
  const Case cases[] = {
      {.name = "plain", .pauseAt = -1.f, .otherScale = 0.f, .scaleAfter = 1.f},
      {.name = "paused", .pauseAt = 0.5f, .otherScale = 0.f, .scaleAfter = 1.f},
      {.name = "other pace", .pauseAt = -1.f, .otherScale = 0.6f, .scaleAfter = 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::SetTimeScale(1.f);
    auto* slow = GameObject::Create("shooter")->AddComponent<StrikeSlowMotion>();
    Frames(1);
    slow->Begin();
    EXPECT_FLOAT_EQ(Time::timeScale(), slow->timeScale);
    slow->Begin();  // once at a time
    EXPECT_TRUE(slow->running());
    if (c.otherScale > 0.f)
      Time::SetTimeScale(c.otherScale);
    if (c.pauseAt >= 0.f) {
      Frames(static_cast<int>(c.pauseAt * 60.f));
      Time::SetTimeScale(0.f);
      Frames(120);  // a long pause: the slow motion waits
      EXPECT_TRUE(slow->running());
      Time::SetTimeScale(slow->timeScale);  // the pause ends as it began
    }
    Frames(120);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.scaleAfter);
    EXPECT_FALSE(slow->running());
    Object::Destroy(slow->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace salvo
