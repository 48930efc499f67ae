// Warship layouts: four classes of different sizes, tiled by fragments that never overlap,
// with ids that are their place in the layout and every fragment in an area.
#include "content/ShipDesign.h"

#include <gtest/gtest.h>

#include "tests/content/LayoutCheck.h"

namespace salvo {
namespace {

TEST(ShipDesignTest, ClassesDifferInSizeAndTileWithoutOverlaps) {
  struct Case {
    ShipClass shipClass;
    int minFragments, maxFragments;
  };
  const Case cases[] = {
      {.shipClass = ShipClass::kPatrolBoat, .minFragments = 120, .maxFragments = 190},
      {.shipClass = ShipClass::kDestroyer, .minFragments = 500, .maxFragments = 700},
      {.shipClass = ShipClass::kCruiser, .minFragments = 850, .maxFragments = 1200},
      {.shipClass = ShipClass::kCarrier, .minFragments = 1700, .maxFragments = 2300}};
  float lastLength = 0.f;
  for (const Case& c : cases) {
    const ShipDesign ship = ShipDesign::Make(c.shipClass);
    SCOPED_TRACE(ship.name);
    const int n = static_cast<int>(ship.fragments.size());
    EXPECT_GE(n, c.minFragments);
    EXPECT_LE(n, c.maxFragments);
    EXPECT_GT(ship.length, lastLength);
    lastLength = ship.length;
    EXPECT_GE(ship.areas.size(), 4u);
    testing::ExpectSoundLayout(ship);
  }
}

TEST(ShipDesignTest, TheLayoutIsTheSameEveryTime) {
  const ShipDesign a = ShipDesign::Make(ShipClass::kCruiser);
  const ShipDesign b = ShipDesign::Make(ShipClass::kCruiser);
  ASSERT_EQ(a.fragments.size(), b.fragments.size());
  for (std::size_t i = 0; i < a.fragments.size(); ++i)
    ASSERT_EQ(a.fragments[i].center, b.fragments[i].center);
}

}  // namespace
}  // namespace salvo
