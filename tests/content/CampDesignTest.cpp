// Camp structure layouts: every kind tiled by fragments that never overlap, standing on the
// ground, with a sensible number of fragments, and the same layout every time.
#include "content/CampDesign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/content/LayoutCheck.h"

namespace salvo {
namespace {

// Builds a design for each camp structure kind in a table, holds it to that row's limits, then
// builds one kind twice to see that nothing varies. The table check also sends the design's name
// back through Parse and leaves the general layout rules to ExpectSoundLayout. Fragment counts are
// gathered over all the rows, so the last assertion compares the kinds with each other.
TEST(CampDesignTest, StructuresStandOnTheGroundAndTileWithoutOverlaps) {
  struct Case {
    CampStructure kind;
    int minFragments, maxFragments;
    float minHeight;
  };
  const Case cases[] = {
      {.kind = CampStructure::kBarracks, .minFragments = 80, .maxFragments = 160, .minHeight = 4.f},
      {.kind = CampStructure::kHangar, .minFragments = 250, .maxFragments = 450, .minHeight = 8.f},
      {.kind = CampStructure::kBunker, .minFragments = 60, .maxFragments = 140, .minHeight = 3.5f},
      {.kind = CampStructure::kTank, .minFragments = 40, .maxFragments = 90, .minHeight = 2.5f},
      {.kind = CampStructure::kTruck, .minFragments = 20, .maxFragments = 60, .minHeight = 3.f},
      {.kind = CampStructure::kWatchTower,
       .minFragments = 40,
       .maxFragments = 90,
       .minHeight = 10.f},
      {.kind = CampStructure::kRadioMast,
       .minFragments = 15,
       .maxFragments = 50,
       .minHeight = 15.f},
  };
  std::set<int> counts;
  for (const Case& c : cases) {
    const CampDesign design = CampDesign::Make(c.kind);
    SCOPED_TRACE(design.name);
    CampStructure parsed;
    // Has to stop the test on failure: parsed has no initial value, so comparing it after a
    // refused name would mean nothing.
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
    // The center is the middle of a fragment, so half of size.y reaches each face: center.y 2 with
    // size.y 4 spans 0 to 4.
    for (const FragmentLayout::Fragment& f : design.fragments) {
      bottom = std::min(bottom, f.center.y - f.size.y / 2);
      top = std::max(top, f.center.y + f.size.y / 2);
    }
    EXPECT_NEAR(bottom, 0.f, 1e-4f);
    EXPECT_NEAR(top, design.height, 1e-4f);
    EXPECT_GE(design.height, c.minHeight);
  }
  // The set drops repeats, so a new row must also differ from the others in its fragment count.
  EXPECT_EQ(counts.size(), std::size(cases)) << "structures of the same size";
}

TEST(CampDesignTest, TheLayoutIsTheSameEveryTime) {
  const CampDesign a = CampDesign::Make(CampStructure::kHangar);
  const CampDesign b = CampDesign::Make(CampStructure::kHangar);
  // Equal sizes are needed before the loop indexes both lists.
  ASSERT_EQ(a.fragments.size(), b.fragments.size());
  for (std::size_t i = 0; i < a.fragments.size(); ++i) {
    ASSERT_EQ(a.fragments[i].center, b.fragments[i].center);
    ASSERT_EQ(a.fragments[i].area, b.fragments[i].area);
  }
}

}  // namespace
}  // namespace salvo
