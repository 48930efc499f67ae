#pragma once
// A fresh run with input and the interface installed, and a canvas to build on.
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "tests/support/EngineFixture.h"

namespace salvo::testing {

class UiFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Input::Install();
    UiInput::Install();
    canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
  }

  // A fixed-size element at the anchor point `anchor` of its parent.
  static RectTransform* Element(Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 position,
                                Vector2 size) {
    RectTransform* rect = RectTransform::Create("element", parent);
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
  }

  Canvas* canvas = nullptr;
};

inline void ExpectNear(Vector2 actual, Vector2 expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

}  // namespace salvo::testing
