// A warship's outlines: off at start, on when the camera reaches the end of the track, off
// when the strike completes, when the ship is destroyed and when its health bar empties;
// a ship without a main outline switches none.
#include <gtest/gtest.h>

#include "engine/anim/RotationConstraint.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "tests/game/ships/BattleshipFixture.h"

namespace salvo {
namespace {

// Drives the ship's end-game calls directly and reads the enabled flags of two outlines and of the
// main one's renderer. AddOutlines hangs them on a ship from MakeShip and authors it again, a
// frame lets the ship start, and only then do the calls or volleys follow. The outlines are
// created enabled, so finding them off after that frame is the ship's doing.
class BattleshipOutlineTest : public testing::BattleshipFixture {
 protected:
  // The main outline on a hull-shaped child with its own renderer, an extra one on a mast.
  void AddOutlines(Battleship* ship, bool withMain) {
    GameObject* hull = GameObject::Create("hull outline", ship->transform());
    renderer = hull->AddComponent<MeshRenderer>();
    main = hull->AddComponent<Outline>();
    extra = GameObject::Create("mast", ship->transform())->AddComponent<Outline>();
    // Without this assignment the main outline still exists in the scene but the ship does not
    // hold it, so a test can see whether either outline is touched.
    if (withMain)
      ship->shipOutline = main;
    ship->extraGlowables.emplace_back(extra);
    ship->Author();
  }
  // Not the opposite of OutlinesOff: with one outline on and the other off, both return false.
  bool OutlinesOn() const { return main->enabled() && extra->enabled(); }
  bool OutlinesOff() const { return !main->enabled() && !extra->enabled(); }

  MeshRenderer* renderer = nullptr;
  Outline* main = nullptr;
  Outline* extra = nullptr;
};

TEST_F(BattleshipOutlineTest, OnOnlyFromTheCamerasArrivalToTheStrikesEnd) {
  Battleship* ship = MakeShip(10);
  AddOutlines(ship, true);
  EXPECT_EQ(ship->shipOutlineRenderer.get(), renderer) << "found by authoring";
  Frames(1);
  EXPECT_TRUE(OutlinesOff()) << "at start";
  EXPECT_FALSE(renderer->enabled());
  ship->OnEnteredEndGame();
  EXPECT_TRUE(OutlinesOff()) << "the strike opening alone does not show them";
  ship->OnCamEnteredEndGame();
  EXPECT_TRUE(OutlinesOn());
  EXPECT_TRUE(renderer->enabled());
  ship->OnCompletedEndGame();
  EXPECT_TRUE(OutlinesOff()) << "strike completed";
}

TEST_F(BattleshipOutlineTest, AShipWithoutAMainOutlineSwitchesNone) {
  Battleship* ship = MakeShip(1);
  AddOutlines(ship, false);
  EXPECT_FALSE(ship->shipOutlineRenderer);
  Frames(1);
  EXPECT_TRUE(OutlinesOn());
  // Turned off by hand so that a switch at the camera's arrival would show, and turned on again
  // below so that one at destruction or completion would.
  extra->SetEnabled(false);
  ship->OnCamEnteredEndGame();
  EXPECT_FALSE(extra->enabled());
  extra->SetEnabled(true);
  Volley(ship);
  ASSERT_TRUE(ship->destroyedShip);
  ship->OnCompletedEndGame();
  EXPECT_TRUE(OutlinesOn());
  EXPECT_TRUE(renderer->enabled());
}

TEST_F(BattleshipOutlineTest, OffWhenTheShipIsDestroyed) {
  Battleship* ship = MakeShip(2);
  AddOutlines(ship, true);
  Frames(1);
  ship->OnCamEnteredEndGame();
  Volley(ship);
  EXPECT_TRUE(OutlinesOn()) << "damaged";
  Volley(ship);
  ASSERT_TRUE(ship->destroyedShip);
  EXPECT_TRUE(OutlinesOff());
}

TEST_F(BattleshipOutlineTest, OffWhenTheHealthBarEmpties) {
  for (bool hasHealthUi : {true, false}) {
    SCOPED_TRACE(hasHealthUi ? "with a health bar" : "without one");
    Battleship* ship = MakeShip(10);
    if (hasHealthUi)
      ship->healthParent =
          GameObject::Create("bar", ship->transform())->AddComponent<RotationConstraint>();
    AddOutlines(ship, true);
    Frames(1);
    ship->OnCamEnteredEndGame();
    // Health is set straight to zero without a volley, so the ship is not destroyed and
    // destruction cannot be what switches the outlines off.
    ship->shipHealth = 0.f;
    ship->OnTakenDamage();
    ASSERT_FALSE(ship->destroyedShip);
    EXPECT_EQ(OutlinesOff(), hasHealthUi);
    EXPECT_EQ(OutlinesOn(), !hasHealthUi) << "only the bar's emptying switches them off";
    // MakeShip numbers a ship by the list's size, so emptying it gives the second pass index 0
    // again instead of 1.
    listener->battleships.clear();
  }
}

}  // namespace
}  // namespace salvo
