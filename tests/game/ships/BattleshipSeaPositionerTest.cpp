// A ship is set on the mission's water one second after it starts: water height plus its
// offset, its x and z kept; without mission water it stays put and says so.
#include "game/ships/BattleshipSeaPositioner.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Mission.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class BattleshipSeaPositionerTest : public testing::EngineFixture {};

TEST_F(BattleshipSeaPositionerTest, SetsTheShipOnTheWaterAfterOneSecond) {
  for (const bool hasWater : {true, false}) {
    SCOPED_TRACE(hasWater ? "with water" : "without water");
    Application::BeginRun(1);
    Log::StartCapture();
    if (hasWater) {
      auto* mission = GameObject::Create("mission")->AddComponent<Mission>();
      GameObject* water = GameObject::Create("water", mission->transform());
      water->transform()->SetPosition(Vector3(0.f, 2.5f, 0.f));
      mission->waterTransform = water->transform();
    }
    GameObject* ship = GameObject::Create("ship");
    ship->transform()->SetPosition(Vector3(4.f, 10.f, -3.f));
    ship->AddComponent<BattleshipSeaPositioner>()->seaOffset = 3.2f;
    Frames(50);
    EXPECT_EQ(ship->transform()->position().y, 10.f) << "not before a second has passed";
    Frames(20);
    const Vector3 at = ship->transform()->position();
    EXPECT_NEAR(at.y, hasWater ? 5.7f : 10.f, 1e-5f);
    EXPECT_EQ(at.x, 4.f);
    EXPECT_EQ(at.z, -3.f);
    EXPECT_EQ(Log::CapturedContains("no mission water"), !hasWater);
  }
}

}  // namespace
}  // namespace salvo
