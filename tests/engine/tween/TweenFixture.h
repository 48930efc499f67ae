#pragma once
// A fresh run with the tween stage installed, and helpers to compare poses.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace salvo::testing {

class TweenFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Tweens::Install();
  }
  static Transform* NewTransform(const char* name = "tweened") {
    return GameObject::Create(name)->transform();
  }
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace salvo::testing
