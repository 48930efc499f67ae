#include "engine/physics/detail/PairKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace salvo::detail {
namespace {

constexpr int kLargest = std::numeric_limits<int>::max();

// The tracker sorts keys to group a body's colliders and an own collider's candidates, and
// finds contacts by binary search: key order must be pair order, and decoding exact.
TEST(PairKeyTest, KeysSortAsTheirPairsAndDecodeExactly) {
  std::vector<std::pair<int, int>> pairs = {
      {1, 0}, {0, kLargest}, {kLargest, 0}, {0, 0}, {1, kLargest}, {0, 1}, {kLargest, kLargest}};
  std::vector<PairKey> keys;
  for (auto [first, second] : pairs)
    keys.push_back(MakePairKey(first, second));
  std::sort(pairs.begin(), pairs.end());
  std::sort(keys.begin(), keys.end());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(PairKeyFirst(keys[i]), pairs[i].first);
    EXPECT_EQ(PairKeySecond(keys[i]), pairs[i].second);
  }
}

TEST(PairKeyTest, AContactHasOneKeyEitherWayRound) {
  EXPECT_EQ(MakeContactKey(7, 3), MakeContactKey(3, 7));
  EXPECT_EQ(MakeContactKey(kLargest, 0), MakePairKey(0, kLargest));
  EXPECT_NE(MakeContactKey(3, 7), MakeContactKey(3, 8));
}

}  // namespace
}  // namespace salvo::detail
