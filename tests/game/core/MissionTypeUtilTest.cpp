/*
 * Checks the mission kind predicates against a table of expected answers. A single test walks the
 * rows, casts the stored number to MissionType and compares six predicates with the row's flags.
 * The rows also fix how the answers relate: a runner kind is either air or underwater, while camp
 * cuts across both, as 4 is an air camp and 5 an underwater one.
 */
#include "game/core/MissionTypeUtil.h"

#include <gtest/gtest.h>

namespace salvo {
namespace {

// The kind is kept as a plain int so that a row can hold a number with no enumerator, such as 8 or
// -1. A new kind needs a row of its own here, and if it takes the value 8 that row's expectations
// change.
struct KindCase {
  int value;
  bool runner, air, underwater, underwaterParticle, camp, fps;
};

// Rows: every kind, then values outside the enumeration, for which every answer is false.
constexpr KindCase kCases[] = {
    {.value = 0,
     .runner = true,
     .air = true,
     .underwater = false,
     .underwaterParticle = false,
     .camp = false,
     .fps = false},  // Air
    {.value = 1,
     .runner = true,
     .air = false,
     .underwater = true,
     .underwaterParticle = true,
     .camp = false,
     .fps = false},  // Underwater
    {.value = 2,
     .runner = false,
     .air = false,
     .underwater = false,
     .underwaterParticle = false,
     .camp = false,
     .fps = true},  // Boat
    {.value = 3,
     .runner = true,
     .air = true,
     .underwater = false,
     .underwaterParticle = false,
     .camp = false,
     .fps = false},  // Toxic
    {.value = 4,
     .runner = true,
     .air = true,
     .underwater = false,
     .underwaterParticle = false,
     .camp = true,
     .fps = false},  // Camp
    {.value = 5,
     .runner = true,
     .air = false,
     .underwater = true,
     .underwaterParticle = true,
     .camp = true,
     .fps = false},  // CampUnderwater
    {.value = 6,
     .runner = true,
     .air = false,
     .underwater = true,
     .underwaterParticle = false,
     .camp = false,
     .fps = false},  // UnderwaterUp: no underwater particles
    {.value = 7,
     .runner = true,
     .air = true,
     .underwater = false,
     .underwaterParticle = false,
     .camp = false,
     .fps = false},  // Atmospheric
    {.value = 8,
     .runner = false,
     .air = false,
     .underwater = false,
     .underwaterParticle = false,
     .camp = false,
     .fps = false},
    {.value = -1,
     .runner = false,
     .air = false,
     .underwater = false,
     .underwaterParticle = false,
     .camp = false,
     .fps = false},
};

TEST(MissionTypeUtilTest, PredicatesAnswerForEveryKindAndFalseOutsideTheEnumeration) {
  for (const KindCase& c : kCases) {
    // The rows share the same six assertions, so the traced number is what tells which kind
    // failed.
    SCOPED_TRACE(c.value);
    // static_cast does no range check, so 8 and -1 reach the predicates, which must answer false
    // for them and not fall into a default that says true.
    const auto type = static_cast<MissionType>(c.value);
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
