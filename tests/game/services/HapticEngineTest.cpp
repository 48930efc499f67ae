/*
 * Checks when a haptic request is really sent and when it is held back, by the vibration switch or
 * by the minimum spacing between requests. The wall clock is set by hand and the results are read
 * from the count and last entry kept by Haptics. Spacing is measured on the millisecond part of
 * the clock alone, so the expected results follow that arithmetic and not the true elapsed time.
 */
#include "game/services/HapticEngine.h"

#include <gtest/gtest.h>

#include <chrono>

#include "game/services/HapticManager.h"
#include "game/services/Haptics.h"
#include "tests/game/services/ServicesFixture.h"

namespace salvo {
namespace {

using std::chrono::milliseconds;

class HapticEngineTest : public testing::ServicesFixture {
 protected:
  // A wall-clock instant whose millisecond part is 500.
  static std::chrono::system_clock::time_point At(int offsetMs) {
    // The offset moves the millisecond part from 500: At(123) gives 623. The literal needs LL
    // because the value does not fit in 32 bits.
    return std::chrono::system_clock::time_point(milliseconds(1'700'000'000'500LL + offsetMs));
  }
};

TEST_F(HapticEngineTest, RequestsAreSpacedByTheMillisecondPartOfTheClock) {
  struct Case {
    int afterMs;  // since the first, accepted request
    int limitMs;
    bool sent;
  };
  const Case cases[] = {
      {.afterMs = 50, .limitMs = 70, .sent = false},    // too soon
      {.afterMs = 100, .limitMs = 70, .sent = true},    // spaced enough
      {.afterMs = 1020, .limitMs = 70, .sent = false},  // a second later looks like 20 ms
      {.afterMs = 600,
       .limitMs = 100,
       .sent = true},  // the millisecond part wraps: 100 - 500 + 1000 = 600
      {.afterMs = 0, .limitMs = 0, .sent = true},  // no limit: always passes
  };
  MakeSettings();
  for (const Case& c : cases) {
    // Each case sets the clock back and sends with limit 0, which always passes. That stores 500
    // again, so no case depends on the one before.
    Time::SetWallClockForTest(At(0));
    HapticEngine::HapticRequest(HapticTypes::MediumImpact, 0);
    ASSERT_EQ(*HapticEngine::lastHapticMilliSeconds, 500);
    const int before = Haptics::sentCount();
    Time::SetWallClockForTest(At(c.afterMs));
    // For 1020 ms the clock's millisecond part becomes 520, and 520 - 500 = 20 is below the limit
    // of 70, so nothing is sent.
    HapticEngine::HapticRequest(HapticTypes::SoftImpact, c.limitMs);
    EXPECT_EQ(Haptics::sentCount() - before, c.sent ? 1 : 0)
        << "after " << c.afterMs << " ms with limit " << c.limitMs;
  }
  EXPECT_EQ(Haptics::last().kind, HapticTypes::SoftImpact);
}

TEST_F(HapticEngineTest, TheStoredVibrationSwitchSilencesEveryHaptic) {
  Prefs::SetInt("HapticActive", 0);
  MakeSettings();
  Time::SetWallClockForTest(At(0));
  HapticEngine::HapticRequest(HapticTypes::Success, 0);
  HapticManager::Haptic(HapticTypes::HeavyImpact);
  HapticManager::ContinuousHaptic(0.3f, 0.3f, 0.4f);
  GameObject::Create("haptics")->AddComponent<HapticEngine>()->DOHaptic(3, HapticTypes::Success);
  // Half a second leaves room for DOHaptic's repeats, so a pulse sent late would be noticed too.
  Frames(30);
  EXPECT_EQ(Haptics::sentCount(), 0);
}

TEST_F(HapticEngineTest, HapticManagerSendsWhenVibrationIsOn) {
  MakeSettings();
  HapticManager::Haptic(HapticTypes::HeavyImpact);
  EXPECT_EQ(Haptics::last().kind, HapticTypes::HeavyImpact);
  HapticManager::ContinuousHaptic(0.3f, 0.3f, 0.4f);
  EXPECT_EQ(Haptics::sentCount(), 2);
  // A continuous haptic is recorded with kind None and recognised by its duration.
  EXPECT_EQ(Haptics::last().kind, HapticTypes::None);
  EXPECT_FLOAT_EQ(Haptics::last().duration, 0.4f);
}

TEST_F(HapticEngineTest, DOHapticPulsesEveryPeriod) {
  MakeSettings();
  auto* engine = GameObject::Create("haptics")->AddComponent<HapticEngine>();
  engine->period = 0.25f;
  Time::SetWallClockForTest(At(123));
  engine->DOHaptic(3, HapticTypes::LightImpact);
  EXPECT_EQ(Haptics::sentCount(), 1);
  EXPECT_EQ(*HapticEngine::lastHapticMilliSeconds, 623);
  // The first pulse goes out at once and the second after 0.25 s, so 0.33 s shows two.
  Frames(20);  // 0.33 s
  EXPECT_EQ(Haptics::sentCount(), 2);
  // 80 frames are about 1.33 s, time for more than three periods, yet the count stops at the three
  // requested.
  Frames(60);
  EXPECT_EQ(Haptics::sentCount(), 3);
}

}  // namespace
}  // namespace salvo
