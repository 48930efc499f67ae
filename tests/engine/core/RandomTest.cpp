/*
 * Checks the static random generator: where its ranges begin and end, and that one seed replays
 * one sequence. Each test seeds first, since the generator's state carries over from earlier
 * draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace salvo {
namespace {

TEST(RandomTest, IntRangeExcludesTheMaximumAndFloatRangeIncludesIt) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen.insert(v);
    const float f = Random::Range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 1.f);
  }
  // With the bounds checked above, three distinct values mean that 0, 1 and 2 all came up.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // A maximum below the minimum is not swapped: the minimum comes back.
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  Random::InitState(99);
  const std::uint64_t a = Random::Next();
  const int b = Random::Range(0, 1000);
  Random::InitState(99);
  EXPECT_EQ(Random::Next(), a);
  EXPECT_EQ(Random::Range(0, 1000), b);
  // Pinned values: a change of generator would change every seeded game.
  Random::InitState(0);
  EXPECT_EQ(Random::Next(), 0x99ec5f36cb75f2b4ull);
}

}  // namespace
}  // namespace salvo
