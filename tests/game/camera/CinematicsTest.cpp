/*
 * Checks the weapon cinematics, which show one model out of several children, picked by a level
 * kept in the preferences. The level is the child's index, and each cinematic type reads its own
 * key. A test therefore stores the level, builds the hierarchy and steps one frame before looking
 * at it. For an upgrade it stores the next level first and then calls OnGunUpgraded, which
 * switches models without waiting for a frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/fx/Fx.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/storage/Prefs.h"
#include "game/camera/CinematicMissileEnabler.h"
#include "game/camera/UnderwaterCinematic.h"
#include "game/ui/AnimativeElement.h"
#include "game/ui/easyRotate.h"
#include "tests/game/camera/CameraFixture.h"

namespace salvo {
namespace {

class CinematicsTest : public testing::CameraFixture {
 protected:
  // An object whose children are `models` models, the first `withPropeller` of them
  // carrying a spinner on a grandchild.
  template <class T>
  static T* Build(int models, int withPropeller = 0) {
    GameObject* root = GameObject::Create("cinematic");
    for (int i = 0; i < models; ++i) {
      GameObject* model = GameObject::Create("model " + std::to_string(i), root->transform());
      if (i < withPropeller)
        GameObject::Create("propeller", model->transform())->AddComponent<easyRotate>();
    }
    // Added last, so the models and propellers already exist when the component comes to life.
    return root->AddComponent<T>();
  }

  static std::vector<bool> Shown(const Component* cinematic) {
    std::vector<bool> shown;
    for (Transform* child : cinematic->transform()->children())
      shown.push_back(child->gameObject()->activeSelf());
    return shown;
  }
};

TEST_F(CinematicsTest, ShowsOnlyTheModelOfTheStoredLevel) {
  struct Case {
    int level;
    std::vector<bool> shown;
  };
  // Level 3 is one past the last of three models: nothing is shown and no model is remembered as
  // activated.
  const Case cases[] = {
      {0, {true, false, false}},
      {2, {false, false, true}},
      {3, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Prefs::SetInt("MissileLevel", c.level);
    auto* enabler = Build<CinematicMissileEnabler>(3);
    Frames(1);
    EXPECT_EQ(Shown(enabler), c.shown);
    const int index = c.level < 3 ? c.level : -1;
    EXPECT_EQ(enabler->lastActivatedMissileTransform.get(),
              index >= 0 ? enabler->transform()->GetChild(index) : nullptr);
    Object::Destroy(enabler->gameObject());
    Frames(1);
  }
}

// Build(2, 1) gives a propeller to model 0 only, which is the model level 0 shows. The first frame
// finds it and switches it off; the shot switches it on.
TEST_F(CinematicsTest, PropellerStandsStillUntilTheShot) {
  Prefs::SetInt("TorpidoLevel", 0);
  auto* cinematic = Build<UnderwaterCinematic>(2, 1);
  Frames(1);
  easyRotate* propeller = cinematic->activePropeller.get();
  ASSERT_NE(propeller, nullptr);
  EXPECT_FALSE(propeller->enabled());
  cinematic->OnTorpedoeShot();
  EXPECT_TRUE(propeller->enabled());
}

// Level 1 shows the model without a propeller, so the reference stays empty and the shot has to
// cope with that.
TEST_F(CinematicsTest, ShotWithoutAPropellerDoesNothing) {
  Prefs::SetInt("TorpidoLevel", 1);
  auto* cinematic = Build<UnderwaterCinematic>(2, 1);
  Frames(1);
  EXPECT_FALSE(cinematic->activePropeller);
  cinematic->OnTorpedoeShot();
  EXPECT_EQ(Shown(cinematic), (std::vector<bool>{false, true}));
}

TEST_F(CinematicsTest, UpgradeShowsTheNewModelCelebratesAndClosesTheLid) {
  Fx::Install();
  Prefs::SetInt("TorpidoLevel", 0);
  auto* cinematic = Build<UnderwaterCinematic>(2);
  cinematic->confetti = GameObject::Create("confetti")->AddComponent<ParticleSystem>();
  // Without this the confetti could already be playing on its own, and the later check would not
  // prove that the upgrade started it.
  cinematic->confetti->main.playOnAwake = false;
  cinematic->torpedoeLid = GameObject::Create("lid")->transform();
  cinematic->localPosTorpedoeLidInside = Vector3(0.f, 0.f, 2.f);
  Frames(1);
  // The upgrade call takes its model from the stored level, so the new value must be written
  // first.
  Prefs::SetInt("TorpidoLevel", 1);
  cinematic->OnGunUpgraded();
  EXPECT_EQ(Shown(cinematic), (std::vector<bool>{false, true}));
  EXPECT_TRUE(cinematic->confetti->isPlaying());
  // Half a second of frames lets the lid travel from the origin to its inside position.
  Frames(30);
  EXPECT_EQ(cinematic->torpedoeLid->localPosition(), Vector3(0.f, 0.f, 2.f));
}

TEST_F(CinematicsTest, UpgradePopsInEveryElementOfTheNewModelIncludingInactiveOnes) {
  Prefs::SetInt("MissileLevel", 0);
  auto* enabler = Build<CinematicMissileEnabler>(2);
  Transform* next = enabler->transform()->GetChild(1);
  auto* body = next->gameObject()->AddComponent<AnimativeElement>();
  // The two elements are off in different ways: this one is a disabled component on the model
  // itself, the fin's also sits on an inactive child. A search that skips inactive objects would
  // miss the second.
  body->SetEnabled(false);
  GameObject* fin = GameObject::Create("fin", next);
  fin->SetActive(false);
  auto* finPop = fin->AddComponent<AnimativeElement>();
  finPop->SetEnabled(false);
  Frames(1);

  Prefs::SetInt("MissileLevel", 1);
  enabler->OnGunUpgraded();
  EXPECT_TRUE(body->enabled());
  EXPECT_TRUE(finPop->enabled());
  EXPECT_EQ(next->localScale(), Vector3(0.f)) << "the new model grows in";
  Frames(30);
  EXPECT_EQ(next->localScale(), Vector3(1.f));
}

}  // namespace
}  // namespace salvo
