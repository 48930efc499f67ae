/*
 * Sends damage events to a ship and measures how its plane nods in answer. Each hit raises the
 * accumulated depth and plays a chain that dips and returns to the rotation it began from. Angles
 * are taken between quaternions, so the plane's initial 30 degree heading does not matter.
 */
#include "game/camera/ShakeFlight.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class ShakeFlightTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Tweens::Install();
    Prefs::DeleteAll();
    Log::SetDebugEnabled(true);
    Log::StartCapture();
    GameObject* plane = GameObject::Create("flying warship");
    plane->transform()->SetLocalEulerAngles(Vector3(0.f, 30.f, 0.f));
    ship = plane->AddComponent<Battleship>();
    shake = plane->AddComponent<ShakeFlight>();
    // Linked before the first frame runs, so that the hits are listened to by the time a test
    // sends one.
    shake->battleship = Ref<Battleship>(ship);
    Frames(1);
  }

  // Degrees between the target's rotation now and `rotation`.
  float AngleTo(const Quaternion& rotation) const {
    return Quaternion::Angle(shake->transform()->localRotation(), rotation);
  }

  Battleship* ship = nullptr;
  ShakeFlight* shake = nullptr;
};

TEST_F(ShakeFlightTest, EachHitNodsDeeperAndTheTargetEndsWhereItStarted) {
  const Quaternion start = shake->transform()->localRotation();
  // The depth starts at 0.4 degrees and gains 0.2 with each hit; returning to rest between hits
  // does not reset it.
  const float depths[] = {0.4f, 0.6f, 0.8f, 1.f};
  for (const float depth : depths) {
    SCOPED_TRACE(depth);
    ship->OnTakenDamageEvent.Invoke();
    EXPECT_FLOAT_EQ(shake->rangeCumulative, depth);
    Frames(36);  // 0.6 s: the bottom of the nod
    EXPECT_NEAR(AngleTo(start), depth, 0.05f);
    Frames(60);
    EXPECT_NEAR(AngleTo(start), 0.f, 1e-3f);
  }
  EXPECT_NEAR(shake->localrotCached.y, 30.f, 1e-3f) << "kept from before the first nod";
  for (const char* line : {"anim 1", "anim 2", "anim 3", "anim 4"})
    EXPECT_TRUE(Log::CapturedContains(line)) << line;
}

TEST_F(ShakeFlightTest, ASecondHitStopsTheFirstNodAndStartsFromWhereTheTargetIs) {
  ship->OnTakenDamageEvent.Invoke();
  // 20 frames are 0.33 s, so the second hit lands before the first nod reaches its bottom at 0.6
  // s.
  Frames(20);
  const Quaternion midway = shake->transform()->localRotation();
  ship->OnTakenDamageEvent.Invoke();
  // No frame has run since the second hit, so this shows that the plane does not jump when the
  // chain is replaced.
  EXPECT_NEAR(AngleTo(midway), 0.f, 1e-4f);
  Frames(100);
  EXPECT_NEAR(AngleTo(midway), 0.f, 1e-3f) << "the new chain ends where it began";
  EXPECT_FLOAT_EQ(shake->rangeCumulative, 0.6f);
}

}  // namespace
}  // namespace salvo
