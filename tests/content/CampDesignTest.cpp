// Camp structure layouts: every kind tiled by fragments that never overlap, standing on the
// ground, with a sensible number of fragments, and the same layout every time.
#include "content/CampDesign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/content/LayoutCheck.h"

namespace salvo {
namespace {

TEST(CampDesignTest, StructuresStandOnTheGroundAndTileWithoutOverlaps) {
  struct Case {
    CampStructure kind;
    int minFragments, maxFragments;
    float minHeight;
  };
  const Case cases[] = {
      {CampStructure::kBarracks, 80, 160, 4.f},  {CampStructure::kHangar, 250, 450, 8.f},
      {CampStructure::kBunker, 60, 140, 3.5f},   {CampStructure::kTank, 40, 90, 2.5f},
      {CampStructure::kTruck, 20, 60, 3.f},      {CampStructure::kWatchTower, 40, 90, 10.f},
      {CampStructure::kRadioMast, 15, 50, 15.f},
  };
  std::set<int> counts;
  for (const Case& c : cases) {
    const CampDesign design = CampDesign::Make(c.kind);
    SCOPED_TRACE(design.name);
    CampStructure parsed;
    ASSERT_TRUE(CampDesign::Parse(design.name, parsed));
    EXPECT_EQ(parsed, c.kind);
    const int n = static_cast<int>(design.fragments.size());
    EXPECT_GE(n, c.minFragments);
    EXPECT_LE(n, c.maxFragments);
    counts.insert(n);
    EXPECT_GE(design.areas.size(), 2u);
    testing::ExpectSoundLayout(design);
    // Nothing below the ground, something on it, nothing above the given height.
    float bottom = 1e9f, top = -1e9f;
    for (const FragmentLayout::Fragment& f : design.fragments) {
      bottom = std::min(bottom, f.center.y - f.size.y / 2);
      top = std::max(top, f.center.y + f.size.y / 2);
    }
    EXPECT_NEAR(bottom, 0.f, 1e-4f);
    EXPECT_NEAR(top, design.height, 1e-4f);
    EXPECT_GE(design.height, c.minHeight);
  }
  EXPECT_EQ(counts.size(), std::size(cases)) << "structures of the same size";
}

TEST(CampDesignTest, TheLayoutIsTheSameEveryTime) {
  const CampDesign a = CampDesign::Make(CampStructure::kHangar);
  const CampDesign b = CampDesign::Make(CampStructure::kHangar);
  ASSERT_EQ(a.fragments.size(), b.fragments.size());
  for (std::size_t i = 0; i < a.fragments.size(); ++i) {
    ASSERT_EQ(a.fragments[i].center, b.fragments[i].center);
    ASSERT_EQ(a.fragments[i].area, b.fragments[i].area);
  }
}

}  // namespace
}  // namespace salvo
