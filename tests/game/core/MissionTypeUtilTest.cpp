/*
 * Checks the predicates that sort mission kinds into groups against one table. The groups overlap:
 * a runner mission is also either an air or an underwater one, and the two camp kinds are split
 * between those. UnderwaterUp shows that being underwater does not imply underwater particles.
 */
#include "game/core/MissionTypeUtil.h"

#include <gtest/gtest.h>

namespace salvo {
namespace {

// The kind is held as a plain int, so rows can also carry 8 and -1, and the trace names the
// failing row by its number.
struct KindCase {
  int value;
  bool runner, air, underwater, underwaterParticle, camp, fps;
};

// Rows: every kind, then values outside the enumeration, for which every answer is false.
constexpr KindCase kCases[] = {
    {0, true, true, false, false, false, false},   // Air
    {1, true, false, true, true, false, false},    // Underwater
    {2, false, false, false, false, false, true},  // Boat
    {3, true, true, false, false, false, false},   // Toxic
    {4, true, true, false, false, true, false},    // Camp
    {5, true, false, true, true, true, false},     // CampUnderwater
    {6, true, false, true, false, false, false},   // UnderwaterUp: no underwater particles
    {7, true, true, false, false, false, false},   // Atmospheric
    {8, false, false, false, false, false, false}, {-1, false, false, false, false, false, false},
};

TEST(MissionTypeUtilTest, PredicatesAnswerForEveryKindAndFalseOutsideTheEnumeration) {
  for (const KindCase& c : kCases) {
    SCOPED_TRACE(c.value);
    const auto type = static_cast<MissionType>(c.value);
    // Only a value inside the enumeration may answer true; 8 and -1 must fall through without
    // throwing, unlike in the track kind conversion.
    EXPECT_EQ(MissionTypeUtil::IsRunnerMission(type), c.runner);
    EXPECT_EQ(MissionTypeUtil::IsAirRunnerMission(type), c.air);
    EXPECT_EQ(MissionTypeUtil::IsUnderwaterRunnerMission(type), c.underwater);
    EXPECT_EQ(MissionTypeUtil::ShouldUseUnderwaterParticle(type), c.underwaterParticle);
    EXPECT_EQ(MissionTypeUtil::IsCampMission(type), c.camp);
    EXPECT_EQ(MissionTypeUtil::IsFPSMission(type), c.fps);
  }
}

}  // namespace
}  // namespace salvo
