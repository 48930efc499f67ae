#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"

namespace salvo {
namespace {

using testing::ExpectNear;

class RectTransformTest : public testing::UiFixture {};

TEST_F(RectTransformTest, CornerElementScalesWithTheScreen) {
  // 200 × 100 units, 20 in from the right and 30 down from the top of the canvas.
  struct Case {
    const char* name;
    int width, height;
    float match;
    float scale;
  };
  const Case cases[] = {
      {.name = "reference phone", .width = 1080, .height = 1920, .match = 0.f, .scale = 1.f},
      {.name = "half-size phone", .width = 540, .height = 960, .match = 0.f, .scale = 0.5f},
      {.name = "wide, by width",
       .width = 1920,
       .height = 1080,
       .match = 0.f,
       .scale = 1920.f / 1080.f},
      {.name = "wide, by height",
       .width = 1920,
       .height = 1080,
       .match = 1.f,
       .scale = 1080.f / 1920.f},
      {.name = "wide, halfway",
       .width = 1920,
       .height = 1080,
       .match = 0.5f,
       .scale = 1.f},  // sqrt(16/9 × 9/16)
  };
  RectTransform* corner = Element(canvas->transform(), {1, 1}, {1, 1}, {-20, -30}, {200, 100});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.width, c.height);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    const Vector2 top(static_cast<float>(c.width), static_cast<float>(c.height));
    const Rect r = corner->screenRect();
    ExpectNear(r.max, top - Vector2(20, 30) * c.scale);
    ExpectNear(r.min, r.max - Vector2(200, 100) * c.scale);
  }
}

// A tall phone keeps its margins free of the top and bottom elements, and only a tall one:
// backdrops still bleed to the screen's edges.
TEST_F(RectTransformTest, TallScreensKeepTheirSafeMarginsAndBackdropsStillBleed) {
  canvas->scaleMode = Canvas::ScaleMode::kKeepReferenceWhole;
  canvas->tallScreenMargins = Vector2(60.f, 110.f);  // bottom, top
  RectTransform* top = Element(canvas->transform(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {100, 100});
  RectTransform* bottom = Element(canvas->transform(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {100, 100});
  RectTransform* backdrop = RectTransform::Create("backdrop", canvas->transform());
  backdrop->Stretch();
  backdrop->bleed = true;
  struct Case {
    const char* name;
    int width, height;
    float topGap, bottomGap;  // pixels between the screen's edges and the elements
  };
  const Case cases[] = {
      {"reference phone", 1080, 1920, 0.f, 0.f},
      {"1440 x 3200, scale 4 / 3", 1440, 3200, 110.f * 4.f / 3.f, 60.f * 4.f / 3.f},
      {"720 x 1280", 720, 1280, 0.f, 0.f},
      {"2:1 exactly", 1080, 2160, 0.f, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.width, c.height);
    const float h = static_cast<float>(c.height);
    EXPECT_NEAR(top->screenRect().max.y, h - c.topGap, 0.5f);
    EXPECT_NEAR(bottom->screenRect().min.y, c.bottomGap, 0.5f);
    const Rect all = backdrop->screenRect();
    EXPECT_NEAR(all.min.y, 0.f, 0.5f);
    EXPECT_NEAR(all.max.y, h, 0.5f);
  }
}

TEST_F(RectTransformTest, StretchedAndNestedElementsFollowTheirParents) {
  Screen::SetSize(540, 960);  // scale 0.5
  // A bottom band: the whole width less 40 units, the lower half of the canvas.
  RectTransform* band = RectTransform::Create("band", canvas->transform());
  band->anchorMin = {0, 0};
  band->anchorMax = {1, 0.5f};
  band->sizeDelta = {-40, 0};
  Rect r = band->screenRect();
  ExpectNear(r.min, {10, 0});
  ExpectNear(r.max, {530, 480});

  // A child at the band's top-right corner, centred on it, under a band scaled twice.
  band->transform()->SetLocalScale(Vector3(2, 2, 1));
  RectTransform* dot = Element(band->transform(), {1, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  // The band grows about its pivot (its centre, at 270, 240) to 1040 × 960 pixels.
  ExpectNear(dot->screenPosition(), {270 + 520, 240 + 480});
  ExpectNear(dot->screenRect().size(), {10, 10});  // 10 units × 0.5 × 2
}

TEST_F(RectTransformTest, ScreenPositionAndLocalPointsRoundTrip) {
  Screen::SetSize(540, 960);
  RectTransform* panel = Element(canvas->transform(), {0, 0}, {0, 0}, {100, 200}, {400, 300});
  panel->transform()->SetLocalScale(Vector3(1.5f, 1.5f, 1));
  RectTransform* icon = Element(panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
  icon->SetScreenPosition({300, 400});
  ExpectNear(icon->screenPosition(), {300, 400});
  // Panel pivot at (50, 100) px, 0.75 px per unit; (300, 400) px is (333.3, 400) units.
  ExpectNear(panel->ScreenToLocalPoint({300, 400}), {250.f / 0.75f, 300.f / 0.75f});
  ExpectNear(panel->LocalToScreenPoint(panel->ScreenToLocalPoint({12, 34})), {12, 34});
  ExpectNear(canvas->ScreenToCanvasPoint({270, 480}), {540, 960});
  ExpectNear(canvas->CanvasToScreenPoint({540, 960}), {270, 480});
}

}  // namespace
}  // namespace salvo
