/*
 * Goes over the fragments once, counting them per area and comparing each with the later ones,
 * then looks for areas left empty.
 */
#include "tests/content/LayoutCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace salvo::testing {

namespace {
bool Overlap(const FragmentLayout::Fragment& a, const FragmentLayout::Fragment& b) {
  // Two boxes of size 2 overlap only if their centres are less than 1.999 apart on all axes, so
  // rounding does not turn neighbours into overlaps.
  constexpr float kTouch = 1e-3f;  // neighbours share faces
  for (int axis = 0; axis < 3; ++axis)
    if (std::fabs(a.center[axis] - b.center[axis]) >= (a.size[axis] + b.size[axis]) / 2 - kTouch)
      return false;
  return true;
}
}  // namespace

void ExpectSoundLayout(const FragmentLayout& layout) {
  SCOPED_TRACE(layout.name);
  const int n = static_cast<int>(layout.fragments.size());
  std::vector<int> perArea(layout.areas.size(), 0);
  for (int i = 0; i < n; ++i) {
    const FragmentLayout::Fragment& f = layout.fragments[static_cast<std::size_t>(i)];
    ASSERT_EQ(f.id, i);
    // The range is asserted first because `area` indexes perArea below.
    ASSERT_GE(f.area, 0);
    ASSERT_LT(f.area, static_cast<int>(layout.areas.size()));
    ++perArea[static_cast<std::size_t>(f.area)];
    for (int j = i + 1; j < n; ++j)
      ASSERT_FALSE(Overlap(f, layout.fragments[static_cast<std::size_t>(j)]))
          << "fragments " << i << " and " << j;
  }
  for (std::size_t a = 0; a < perArea.size(); ++a)
    EXPECT_GT(perArea[a], 0) << "area " << layout.areas[a].name << " has no fragments";
}

}  // namespace salvo::testing
