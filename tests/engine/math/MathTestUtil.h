/*
 * The comparisons return a gtest AssertionResult, so a test wraps them in EXPECT_TRUE and a
 * failure prints both values through Str, which a plain bool could not do.
 */
#pragma once
// Assertion helpers for the math tests: compare with a tolerance and print the values.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace salvo::testing {

inline std::string Str(Vector3 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

// Prints w last, the same order in which the tests write a quaternion's components.
inline std::string Str(Quaternion q) {
  std::ostringstream out;
  out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
  return out.str();
}

inline ::testing::AssertionResult VecNear(Vector3 actual, Vector3 expected, float eps = 1e-5f) {
  if (Vec3::ApproximatelyEqual(actual, expected, eps))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Str(actual) << " is not " << Str(expected);
}

// Same rotation (q and -q match).
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                               float eps = 1e-5f) {
  if (ApproximatelyEqual(actual, expected, eps))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Str(actual) << " is not " << Str(expected);
}

// Euler angles equal modulo 360 degrees.
inline ::testing::AssertionResult EulerNear(Vector3 actual, Vector3 expected, float eps = 1e-3f) {
  for (int i = 0; i < 3; ++i) {
    // Going through DeltaAngle makes 359.9999 and 0 count as close. The test is written as a
    // negated <= so that a NaN, which fails every comparison, is reported as a mismatch.
    if (!(std::abs(Mathf::DeltaAngle(actual[i], expected[i])) <= eps)) {
      return ::testing::AssertionFailure() << Str(actual) << " is not " << Str(expected);
    }
  }
  return ::testing::AssertionSuccess();
}

// True only if no component is NaN or infinite.
inline bool IsFinite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace salvo::testing
