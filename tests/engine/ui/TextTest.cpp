/*
 * Checks text from font measuring to the quads that are drawn. The measuring test compares sizes
 * with one another, so it needs no exact glyph widths, and the alignment test does the same with
 * the bounds of a laid-out run. The last two go through components: Text gives screen quads by way
 * of its canvas, while TextMesh gives world quads directly, one per glyph when there is no
 * outline.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/TextMesh.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace salvo {
namespace {

using testing::ExpectNear;

class TextTest : public testing::UiFixture {};

TEST_F(TextTest, FontsLoad) {
  EXPECT_TRUE(Font::Get(FontStyle::kRegular).loaded());
  EXPECT_TRUE(Font::Get(FontStyle::kBold).loaded());
}

TEST_F(TextTest, WidthGrowsWithTheTextAndTheSize) {
  const Font& font = Font::Get(FontStyle::kRegular);
  const float one = font.Measure("1", 60).x;
  EXPECT_GT(one, 0.f);
  EXPECT_GT(font.Measure("12", 60).x, one);
  EXPECT_GT(font.Measure("+120", 60).x, font.Measure("12", 60).x);
  // Width has to be proportional to size; advances rounded to whole pixels at each size could
  // break this.
  EXPECT_NEAR(font.Measure("12", 120).x, 2 * font.Measure("12", 60).x, 1e-3f);
  // Lines: the widest sets the width, each line adds to the height.
  EXPECT_FLOAT_EQ(font.Measure("1\n12", 60).x, font.Measure("12", 60).x);
  EXPECT_GT(font.Measure("1\n12", 60).y, font.Measure("12", 60).y);
  EXPECT_EQ(font.Measure("", 60).x, 0.f);
}

TEST_F(TextTest, AlignmentMovesTheRunInsideItsBox) {
  const Font& font = Font::Get(FontStyle::kBold);
  const Rect box{{0, 0}, {1000, 200}};
  // The bounds of the whole run: they start from the first glyph, so the layout must not be empty,
  // and grow over the rest.
  auto span = [&](TextAnchor anchor) {
    const auto glyphs = font.Layout("MISSION 07", 60, anchor, box);
    Rect r{glyphs.front().min, glyphs.front().max};
    for (const GlyphQuad& g : glyphs) {
      r.min = glm::min(r.min, g.min);
      r.max = glm::max(r.max, g.max);
    }
    return r;
  };
  const Rect left = span(TextAnchor::kUpperLeft);
  const Rect centre = span(TextAnchor::kMiddleCenter);
  const Rect right = span(TextAnchor::kLowerRight);
  // A glyph's quad need not begin exactly at the box's edge, hence the slack of 10.
  EXPECT_NEAR(left.min.x, 0.f, 10.f);
  EXPECT_NEAR(right.max.x, 1000.f, 10.f);
  EXPECT_NEAR(centre.center().x, 500.f, 5.f);
  EXPECT_NEAR(left.size().x, right.size().x, 1e-3f);  // moved, not changed
  EXPECT_LE(left.max.y, 200.f);
  // y grows upwards, so the upper anchor has the largest min.y and the lower one the smallest.
  EXPECT_GT(left.min.y, centre.min.y);
  EXPECT_GT(centre.min.y, right.min.y);
  EXPECT_GE(right.min.y, 0.f - 15.f);  // descenders may dip below the box's bottom a little
}

TEST_F(TextTest, TextDrawsItsGlyphsOnTheScreenWithAnOutlineBeneath) {
  RectTransform* rect =
      Element(canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
  Text* text = rect->gameObject()->AddComponent<Text>();
  text->text = "x12";
  std::vector<ScreenQuadDraw> quads;
  canvas->AddQuads(quads);
  ASSERT_EQ(quads.size(), 3u);
  for (const ScreenQuadDraw& q : quads) {
    EXPECT_TRUE(rect->screenRect().Contains(q.min));
    EXPECT_TRUE(rect->screenRect().Contains(q.max));
  }
  text->outline = true;
  text->outlineColor = Color::black();
  quads.clear();
  canvas->AddQuads(quads);
  // Nine quads per glyph instead of one: 3 × (1 + 8) = 27, the glyph itself and eight outline
  // copies.
  ASSERT_EQ(quads.size(), 27u);
  // Quads drawn later cover earlier ones, so the outline has to come first. The text keeps its
  // default colour, whose red is 1, which tells it from the black outline.
  EXPECT_EQ(quads.front().color.r, 0.f);  // outline first
  EXPECT_EQ(quads.back().color.r, 1.f);
}

TEST_F(TextTest, TextMeshPutsGlyphQuadsInItsTransformsPlane) {
  GameObject* gate = GameObject::Create("gate");
  gate->transform()->SetPosition(Vector3(0, 2, 10));
  TextMesh* label = gate->AddComponent<TextMesh>();
  label->text = "+10";
  label->characterSize = 2.f;
  Camera* camera = GameObject::Create("camera")->AddComponent<Camera>();
  DrawList list;
  label->CollectDraws(list, *camera);
  ASSERT_EQ(list.worldQuads.size(), 3u);
  // The bounds start inside out, so the first corner replaces both.
  Vector3 lo(1e9f), hi(-1e9f);
  for (const WorldQuadDraw& q : list.worldQuads) {
    for (const Vector3& c : q.corners) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
  }
  EXPECT_FLOAT_EQ(lo.z, 10.f);
  EXPECT_FLOAT_EQ(hi.z, 10.f);
  EXPECT_NEAR((lo.x + hi.x) * 0.5f, 0.f, 0.1f);  // centred on the object
  // The line may be no taller than characterSize, which is 2 here.
  EXPECT_LE(hi.y - lo.y, 2.f);
  // A mask of 0 leaves out every layer. The list is cleared as well, or the three quads collected
  // before would still be in it.
  camera->cullingMask = 0;
  list.Clear();
  label->CollectDraws(list, *camera);
  EXPECT_TRUE(list.worldQuads.empty());
}

}  // namespace
}  // namespace salvo
