#include "game/run/FormationWake.h"

#include <gtest/gtest.h>

namespace salvo {
namespace {

// A streak runs backwards and starts again ahead, never leaving [nearZ, farZ), however long
// the frame.
TEST(FormationWakeTest, StreaksWrapWithinTheirSpan) {
  FormationWake wake;
  wake.nearZ = -6.f;
  wake.farZ = 10.f;
  struct Case {
    float z, distance, expected;
  };
  for (const Case& c : {Case{0.f, 1.f, -1.f}, Case{-5.5f, 1.f, 9.5f}, Case{-6.f, 0.f, -6.f},
                        Case{9.f, 16.f, 9.f}, Case{2.f, 40.f, -6.f}, Case{-6.f, -1.f, -5.f}}) {
    SCOPED_TRACE(testing::Message() << "z " << c.z << " distance " << c.distance);
    const float z = wake.Advance(c.z, c.distance);
    EXPECT_NEAR(z, c.expected, 1e-4f);
    EXPECT_GE(z, wake.nearZ);
    EXPECT_LT(z, wake.farZ);
  }
}

}  // namespace
}  // namespace salvo
