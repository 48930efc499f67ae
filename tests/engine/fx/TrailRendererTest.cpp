#include "engine/fx/TrailRenderer.h"

#include <gtest/gtest.h>

#include "tests/engine/fx/FxTestSupport.h"

namespace salvo {
namespace {

class TrailRendererTest : public testing::FxFixture {
 protected:
  void SetUp() override {
    FxFixture::SetUp();
    trail_ = GameObject::Create("missile")->AddComponent<TrailRenderer>();
  }
  // Moves the trail's object `step` metres along +x each frame.
  void Fly(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      trail_->transform()->Translate(Vector3(step, 0.f, 0.f), Space::kWorld);
      Frames(1);
    }
  }
  TrailRenderer* trail_ = nullptr;
};

TEST_F(TrailRendererTest, PointsAgeOutAfterTheTrailTime) {
  trail_->time = 0.5f;  // 30 frames
  trail_->minVertexDistance = 0.1f;
  Fly(20, 0.2f);
  EXPECT_EQ(trail_->positionCount(), 20);
  Fly(20, 0.2f);
  EXPECT_NEAR(trail_->positionCount(), 30, 1);
  EXPECT_NEAR(trail_->GetPosition(0).x, 0.2f * 11, 0.25f);  // the oldest still alive

  // Standing still, the trail shrinks to the point where it stands and stops drawing.
  Frames(31);
  EXPECT_LE(trail_->positionCount(), 1);
  EXPECT_TRUE(Draw(*trail_).ribbons.empty());

  // A longer time keeps points longer.
  trail_->time = 4.f;
  Fly(60, 0.2f);
  EXPECT_GE(trail_->positionCount(), 60);
}

TEST_F(TrailRendererTest, PointsAreRecordedNoCloserThanTheMinimumVertexDistance) {
  trail_->minVertexDistance = 0.1f;
  Fly(40, 0.03f);  // 1.2 m in small steps
  ASSERT_GE(trail_->positionCount(), 2);
  for (int i = 1; i < trail_->positionCount(); ++i)
    EXPECT_GE(Vec3::Distance(trail_->GetPosition(i - 1), trail_->GetPosition(i)), 0.1f - 1e-5f);
  EXPECT_NEAR(trail_->positionCount(), 11, 1);
}

TEST_F(TrailRendererTest, DrawsARibbonFromTheOldestPointToTheObject) {
  trail_->time = 1.f;
  trail_->widthMultiplier = 2.f;
  trail_->widthCurve = FloatCurve::Linear(1.f, 0.f);
  trail_->colorGradient = Gradient::Linear(Color::white(), Color::clear());
  trail_->minVertexDistance = 1.f;
  Fly(30, 0.5f);  // a point every other frame; the object is past the last one

  const DrawList list = Draw(*trail_);
  ASSERT_EQ(list.ribbons.size(), 1u);
  const RibbonDraw& ribbon = list.ribbons[0];
  EXPECT_EQ(ribbon.pointCount, static_cast<std::uint32_t>(trail_->positionCount() + 1));
  ASSERT_EQ(list.ribbonPoints.size(), ribbon.pointCount);
  const RibbonPoint& oldest = list.ribbonPoints.front();
  const RibbonPoint& head = list.ribbonPoints.back();
  EXPECT_EQ(oldest.ribbon, head.ribbon);
  EXPECT_EQ(head.position, trail_->transform()->position());
  EXPECT_FLOAT_EQ(head.width, 2.f);
  EXPECT_FLOAT_EQ(head.color.a, 1.f);
  // The oldest point was recorded about half a second ago: half width, half alpha.
  EXPECT_NEAR(oldest.width, 1.f, 0.1f);
  EXPECT_NEAR(oldest.color.a, 0.5f, 0.05f);
  ASSERT_NE(ribbon.material, nullptr);
}

TEST_F(TrailRendererTest, NotEmittingRecordsNothingAndEnablingStartsAFreshTrail) {
  Fly(10, 0.5f);
  ASSERT_EQ(trail_->positionCount(), 10);
  trail_->emitting = false;
  Fly(10, 0.5f);
  EXPECT_EQ(trail_->positionCount(), 10);
  EXPECT_EQ(Draw(*trail_).ribbonPoints.size(), 10u);  // no head while not emitting

  trail_->emitting = true;
  trail_->SetEnabled(false);
  trail_->transform()->SetPosition(Vector3(100.f, 0.f, 0.f));
  trail_->SetEnabled(true);
  EXPECT_EQ(trail_->positionCount(), 0);
  Fly(1, 0.5f);
  EXPECT_EQ(trail_->positionCount(), 1);
  EXPECT_GT(trail_->GetPosition(0).x, 99.f);

  trail_->Clear();
  EXPECT_EQ(trail_->positionCount(), 0);
}

}  // namespace
}  // namespace salvo
