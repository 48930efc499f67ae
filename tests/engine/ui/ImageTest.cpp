/*
 * Builds images on a canvas and checks the screen quads the canvas makes from them: their number,
 * corners, texture coordinates and total area. The quads are collected anew after each change to
 * an image, so one image can serve several settings in a row. Other tests look at the built-in
 * sprites in the atlas pixels and at their texture after a reset, and the last checks which camera
 * the canvas draws for.
 */
#include <algorithm>
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/Textures.h"
#include "engine/ui/UiAtlas.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace salvo {
namespace {

using testing::ExpectNear;

class ImageTest : public testing::UiFixture {
 protected:
  // A 200 × 100 image with its bottom left corner at (100, 100) on the reference screen.
  Image* MakeImage() {
    // Anchor and pivot are both the bottom left corner, so the position is that corner. One unit
    // is one pixel on the reference screen.
    RectTransform* rect = Element(canvas->transform(), {0, 0}, {0, 0}, {100, 100}, {200, 100});
    return rect->gameObject()->AddComponent<Image>();
  }
  // Starts from an empty list on each call, since the canvas adds to the list it is given.
  std::vector<ScreenQuadDraw> Quads() const {
    std::vector<ScreenQuadDraw> quads;
    canvas->AddQuads(quads);
    return quads;
  }
  // Overlapping quads would count twice, so a correct total in the radial test also speaks against
  // overlaps.
  static float Area(const std::vector<ScreenQuadDraw>& quads) {
    float area = 0.f;
    for (const ScreenQuadDraw& q : quads)
      area += (q.max.x - q.min.x) * (q.max.y - q.min.y);
    return area;
  }
};

// Values outside the range go to the nearer end. NaN compares false with everything, so it needs
// its own outcome, which is an empty fill.
TEST_F(ImageTest, FillAmountIsClampedToZeroToOne) {
  Image* image = MakeImage();
  const struct {
    float set, read;
  } cases[] = {
      {0.25f, 0.25f}, {1.5f, 1.f}, {-0.2f, 0.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}};
  for (const auto& c : cases) {
    image->SetFillAmount(c.set);
    EXPECT_EQ(image->fillAmount(), c.read) << c.set;
  }
}

TEST_F(ImageTest, HorizontalAndVerticalFillsShowTheirPartOfTheImageAndTexture) {
  Image* image = MakeImage();
  image->type = Image::Type::kFilled;
  image->SetFillAmount(0.25f);
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  ExpectNear(quads[0].min, {100, 100});
  // A quarter of the 200 width is 50, so the right edge is at 150, and the texture is cut at the
  // same quarter rather than squeezed.
  ExpectNear(quads[0].max, {150, 200});
  ExpectNear(quads[0].uvMax, {0.25f, 1.f});

  image->fillMethod = Image::FillMethod::kVertical;
  quads = Quads();
  // Now a quarter of the 100 height, at the full width: 100 + 200 across and 100 + 25 up.
  ExpectNear(quads[0].max, {300, 125});

  image->SetFillAmount(0.f);
  // Nothing to show gives no quad at all, not one of zero width.
  EXPECT_TRUE(Quads().empty());
}

TEST_F(ImageTest, RadialFillCoversTheWedgeClockwiseFromTheTop) {
  Image* image = MakeImage();
  image->type = Image::Type::kFilled;
  image->fillMethod = Image::FillMethod::kRadial360;
  const Vector2 centre(200, 150);
  // A quarter: the top-right quadrant, a quarter of the area (the rows are exact on their
  // centre lines, so the area is close, not exact).
  image->SetFillAmount(0.25f);
  auto quads = Quads();
  // No part may reach left of or below the centre, give or take rounding.
  for (const ScreenQuadDraw& q : quads) {
    EXPECT_GE(q.min.x, centre.x - 1e-3f);
    EXPECT_GE(q.min.y, centre.y - 1e-3f);
  }
  // A quarter of 200 * 100 is 5000, with 400 allowed either way for the stepped edges.
  EXPECT_NEAR(Area(quads), 20000.f / 4, 20000.f * 0.02f);
  // Three quarters: everything but the top-left quadrant.
  image->SetFillAmount(0.75f);
  quads = Quads();
  // A quad fails if it lies wholly in the top-left quadrant; one that merely reaches into it
  // passes here and is left to the area check.
  for (const ScreenQuadDraw& q : quads)
    EXPECT_FALSE(q.max.x <= centre.x + 1e-3f && q.min.y >= centre.y - 1e-3f);
  EXPECT_NEAR(Area(quads), 20000.f * 0.75f, 20000.f * 0.02f);
}

TEST_F(ImageTest, SlicedPanelKeepsItsCornersWhenStretched) {
  Image* image = MakeImage();
  image->sprite = UiAtlas::Get(UiSprite::kRoundedPanel);
  image->type = Image::Type::kSliced;
  const auto quads = Quads();
  // Three columns by three rows, from the bottom left corner at index 0 to the top right at index
  // 8.
  ASSERT_EQ(quads.size(), 9u);
  const float b = UiAtlas::kPanelBorder;
  ExpectNear(quads[0].min, {100, 100});
  ExpectNear(quads[0].max, {100 + b, 100 + b});  // bottom-left corner at its own size
  ExpectNear(quads[0].uvMin, image->sprite.uvMin);
  // The corner takes just the border's share of the texture, so stretching the panel does not
  // distort it.
  ExpectNear(quads[0].uvMax - quads[0].uvMin, image->sprite.borderUv);
  ExpectNear(quads[8].max, {300, 200});
}

// Counts the mostly opaque pixels in the sprite's rectangle. The upper bounds are included, hence
// the + 1 in the cell size.
TEST_F(ImageTest, EveryBuiltInSpriteIsDrawnInsideItsOwnCell) {
  const UiTexture& atlas = UiAtlas::texture();
  for (int s = 0; s < UiAtlas::kSpriteCount; ++s) {
    SCOPED_TRACE(s);
    const Sprite sprite = UiAtlas::Get(static_cast<UiSprite>(s));
    const int x0 = static_cast<int>(sprite.uvMin.x * atlas.width());
    const int y0 = static_cast<int>(sprite.uvMin.y * atlas.height());
    const int x1 = static_cast<int>(sprite.uvMax.x * atlas.width());
    const int y1 = static_cast<int>(sprite.uvMax.y * atlas.height());
    int opaque = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        opaque += atlas.Get(x, y).a > 128 ? 1 : 0;
    const int cell = (x1 - x0 + 1) * (y1 - y0 + 1);
    EXPECT_GT(opaque, cell / 8);  // something is drawn
    EXPECT_LT(opaque, cell);      // with room around it
  }
}

TEST_F(ImageTest, NoTwoBuiltInSpritesShareAnyOfTheAtlas) {
  // The inner loop starts after a, so each pair is compared once and no sprite with itself.
  for (int a = 0; a < UiAtlas::kSpriteCount; ++a)
    for (int b = a + 1; b < UiAtlas::kSpriteCount; ++b) {
      const Sprite one = UiAtlas::Get(static_cast<UiSprite>(a));
      const Sprite two = UiAtlas::Get(static_cast<UiSprite>(b));
      // Two rectangles are apart if one ends before the other begins on either axis. Sharing an
      // edge is allowed.
      const bool apart = one.uvMax.x <= two.uvMin.x || two.uvMax.x <= one.uvMin.x ||
                         one.uvMax.y <= two.uvMin.y || two.uvMax.y <= one.uvMin.y;
      EXPECT_TRUE(apart) << "sprites " << a << " and " << b << " overlap";
      EXPECT_LE(std::max(one.uvMax.x, one.uvMax.y), 1.f) << "sprite " << a << " runs off";
    }
}

TEST_F(ImageTest, AtlasTexturesAreMadeAgainForEveryRun) {
  const TextureId before = UiAtlas::Get(UiSprite::kMoney).texture;
  ASSERT_NE(Textures::Get(before), nullptr);
  EXPECT_EQ(Textures::Get(before)->width, UiAtlas::texture().width());
  Textures::Reset();  // what a new run does
  const TextureId after = UiAtlas::Get(UiSprite::kMoney).texture;
  ASSERT_NE(Textures::Get(after), nullptr);
  // The pixels are compared in full, so the texture made after the reset has to be filled again
  // from the atlas.
  EXPECT_EQ(Textures::Get(after)->rgba, UiAtlas::texture().rgba());
}

TEST_F(ImageTest, CanvasDrawsForTheFirstCameraOnly) {
  MakeImage();
  Camera* first = GameObject::Create("first")->AddComponent<Camera>();
  Camera* second = GameObject::Create("second")->AddComponent<Camera>();
  // The lower depth makes this the first camera. Collecting for the other one beforehand shows
  // that the order of the calls does not decide it.
  first->depth = -1.f;
  DrawList forFirst, forSecond;
  canvas->CollectDraws(forSecond, *second);
  canvas->CollectDraws(forFirst, *first);
  EXPECT_TRUE(forSecond.screenQuads.empty());
  EXPECT_EQ(forFirst.screenQuads.size(), 1u);
}

}  // namespace
}  // namespace salvo
