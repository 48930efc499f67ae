#include "engine/physics/detail/UserIndex.h"

#include <gtest/gtest.h>

#include <limits>

namespace salvo::detail {
namespace {

// Body slot 0 must not come out as Bullet's unset index, and no body as a collider.
TEST(UserIndexTest, BodiesRoundTripAndNeverLookLikeACollider) {
  for (int slot : {0, 1, std::numeric_limits<int>::max() - 1}) {
    const int index = UserIndex::OfBody(slot);
    EXPECT_NE(index, UserIndex::kUnset) << slot;
    EXPECT_FALSE(UserIndex::IsCollider(index)) << slot;
    EXPECT_EQ(UserIndex::BodySlot(index), slot);
  }
  EXPECT_TRUE(UserIndex::IsCollider(0));
  EXPECT_FALSE(UserIndex::IsCollider(UserIndex::kUnset));
  EXPECT_LT(UserIndex::BodySlot(UserIndex::kUnset), 0) << "unset names no body";
}

}  // namespace
}  // namespace salvo::detail
