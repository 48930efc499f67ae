/*
 * Compares curve values with hand-worked numbers for straight segments, flat tangents and stepped
 * reading.
 */
#include "engine/anim/KeyCurve.h"

#include <gtest/gtest.h>

namespace salvo {
namespace {

TEST(KeyCurveTest, LinearCurvePassesThroughItsPointsAndHoldsBeyondThem) {
  const KeyCurve curve = KeyCurve::Linear({{0.f, 0.f}, {1.f, 10.f}, {3.f, 0.f}});
  struct Case {
    float time, value;
  };
  // The times before 0 and after 3 hold the end values; time 2 is midway down from 10 to 0.
  for (const Case& c : {Case{-1.f, 0.f}, Case{0.f, 0.f}, Case{0.25f, 2.5f}, Case{1.f, 10.f},
                        Case{2.f, 5.f}, Case{3.f, 0.f}, Case{9.f, 0.f}}) {
    EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-4f) << "t=" << c.time;
  }
}

TEST(KeyCurveTest, FlatTangentsEaseInAndOutWhileStepSamplingHoldsTheLastKey) {
  KeyCurve curve;
  curve.keys = {{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}};
  EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-5f);
  // 3 * 0.25^2 - 2 * 0.25^3 = 0.15625.
  EXPECT_NEAR(curve.Evaluate(0.25f), 0.15625f, 1e-5f);  // smoothstep
  EXPECT_EQ(curve.EvaluateStep(0.99f), 0.f);
  EXPECT_EQ(curve.EvaluateStep(1.f), 1.f);
  // A curve without keys evaluates to 0.
  EXPECT_EQ(KeyCurve().Evaluate(3.f), 0.f);
}

}  // namespace
}  // namespace salvo
