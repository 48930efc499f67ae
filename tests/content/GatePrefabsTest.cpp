// Gate pairs built from track data: a sliding gate keeps to its side of its pair over its
// whole slide, so a pair stays two gates side by side.
#include "content/GatePrefabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineComputer.h"
#include "engine/tween/Tweens.h"
#include "game/run/Gate.h"
#include "game/run/GateBase.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// What one pair did over a slide period, in the pair's frame.
struct Watch {
  float narrowest = std::numeric_limits<float>::max();  // right centre minus left centre
  float leftLow = std::numeric_limits<float>::max(), leftHigh = -leftLow;
  float rightLow = leftLow, rightHigh = -leftLow;
};

class GatePrefabsTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Tweens::Install();
  }

  // The pairs on a straight 400 m path, watched over one whole slide (there and back) and a
  // little more, frame by frame.
  std::vector<Watch> BuildAndWatch(const std::vector<GatePair>& pairs) {
    auto* path = GameObject::Create("path")->AddComponent<SplineComputer>();
    path->SetPoints({SplinePoint{Vector3(0.f)}, SplinePoint{Vector3(0.f, 0.f, 400.f)}});
    Transform* root = GameObject::Create("gates")->transform();
    GatePrefabs::BuildGates(pairs, *path, root);
    std::vector<Watch> watches(pairs.size());
    const int frames = static_cast<int>(2.f * Gate::kAnimationSeconds * 60.f) + 30;
    for (int frame = 0; frame < frames; ++frame) {
      Frames(1);
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Transform* pair = root->GetChild(static_cast<int>(i));
        float left = 0.f, right = 0.f;
        for (const GateBase* gate : pair->gameObject()->GetComponentsInChildren<GateBase>()) {
          const float x = pair->InverseTransformPoint(gate->transform()->position()).x;
          (gate->gameObject()->name() == "left gate" ? left : right) = x;
        }
        Watch& w = watches[i];
        w.narrowest = std::min(w.narrowest, right - left);
        w.leftLow = std::min(w.leftLow, left);
        w.leftHigh = std::max(w.leftHigh, left);
        w.rightLow = std::min(w.rightLow, right);
        w.rightHigh = std::max(w.rightHigh, right);
      }
    }
    return watches;
  }
};

struct SlideCase {
  const char* name;
  GateData left, right;
  bool leftSlides, rightSlides;
};

const SlideCase kSlideCases[] = {
    {"BothSlide", {GateKind::kMultiply, 2, true}, {GateKind::kAddition, 40, true}, true, true},
    {"LeftAlone", {GateKind::kDivision, 2, true}, {GateKind::kSubtraction, 8, false}, true, false},
    {"RightAlone", {GateKind::kAddition, 6, false}, {GateKind::kMultiply, 3, true}, false, true},
    {"NextToGold", {GateKind::kGold, 25, false}, {GateKind::kAddition, 10, true}, false, true},
    {"NeitherSlides",
     {GateKind::kMultiply, 2, false},
     {GateKind::kAddition, 5, false},
     false,
     false},
};

class GateSlideTest : public GatePrefabsTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(GateSlideTest, ASlidingGateKeepsToItsSideAndSlidesTheWholeWay) {
  const SlideCase& c = GetParam();
  const Watch w = BuildAndWatch({GatePair{60.0, c.left, c.right}})[0];
  EXPECT_GE(w.narrowest, GatePrefabs::kWidth - 1e-3f) << "the panels overlap";
  const float travel = 2.f * GatePrefabs::kSlide - 0.05f;
  EXPECT_EQ(w.leftHigh - w.leftLow >= travel, c.leftSlides);
  EXPECT_EQ(w.rightHigh - w.rightLow >= travel, c.rightSlides);
  if (!c.leftSlides) {
    EXPECT_FLOAT_EQ(w.leftLow, -GatePrefabs::kSide);
  }
  if (!c.rightSlides) {
    EXPECT_FLOAT_EQ(w.rightLow, GatePrefabs::kSide);
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, GateSlideTest, ::testing::ValuesIn(kSlideCases),
                         [](const ::testing::TestParamInfo<SlideCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(GatePrefabsTest, EveryShippedMovingPairStaysTwoGatesSideBySide) {
  ContentCatalog catalog;
  ASSERT_EQ(ContentLoader::Load(Content::DefaultDataDir(), catalog), std::nullopt);
  int moving = 0;
  for (const auto& tracks : catalog.tracks) {
    for (const PrefabRef& track : tracks) {
      const std::vector<GatePair> pairs = ContentLoader::TrackGates(*track.params);
      const std::vector<Watch> watches = BuildAndWatch(pairs);
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (!pairs[i].left.moving && !pairs[i].right.moving)
          continue;
        ++moving;
        EXPECT_GE(watches[i].narrowest, GatePrefabs::kWidth - 1e-3f)
            << (*track.params)["name"].get<std::string>() << ": pair at " << pairs[i].at << " m";
      }
    }
  }
  EXPECT_GT(moving, 0) << "the shipped tracks have moving pairs";
}

}  // namespace
}  // namespace salvo
