// Gate pairs built from track data: a sliding gate keeps to its side of its pair over its
// whole slide, so a pair stays two gates side by side, and what is written on a gate draws
// over its translucent panel wherever the camera stands.
#include "content/GatePrefabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/spline/SplineComputer.h"
#include "engine/tween/Tweens.h"
#include "game/run/Gate.h"
#include "game/run/GateBase.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// What one pair did over a slide period, in the pair's frame.
struct Watch {
  // Starts at the largest float so that the first frame watched replaces it. The lows below start
  // the same way, and the highs at its negative.
  float narrowest = std::numeric_limits<float>::max();  // right centre minus left centre
  // The later initialisers read leftLow, so it must stay declared before leftHigh and the
  // right-hand fields.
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
    // The path runs straight along z at x = 0, so a gate's slide shows up as a change of x alone.
    auto* path = GameObject::Create("path")->AddComponent<SplineComputer>();
    path->SetPoints({SplinePoint{Vector3(0.f)}, SplinePoint{Vector3(0.f, 0.f, 400.f)}});
    Transform* root = GameObject::Create("gates")->transform();
    // Each call hangs its gates under a root of its own. Gates from earlier calls in the same test
    // stay in the scene but are not read again.
    GatePrefabs::BuildGates(pairs, *path, root);
    std::vector<Watch> watches(pairs.size());
    // There and back is two animation lengths at 60 frames a second, plus half a second. An
    // animation of 1 s, for example, would give 120 + 30 = 150 frames.
    const int frames = static_cast<int>(2.f * Gate::kAnimationSeconds * 60.f) + 30;
    for (int frame = 0; frame < frames; ++frame) {
      Frames(1);
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Children of the root are taken to be in the order of the pairs, so child i, pairs[i] and
        // watches[i] belong together.
        const Transform* pair = root->GetChild(static_cast<int>(i));
        float left = 0.f, right = 0.f;
        for (const GateBase* gate : pair->gameObject()->GetComponentsInChildren<GateBase>()) {
          // Measured in the pair's own frame, so its place along the path drops out. The next line
          // goes by the object's name: whatever is not called "left gate" counts as the right one.
          const float x = pair->InverseTransformPoint(gate->transform()->position()).x;
          (gate->gameObject()->name() == "left gate" ? left : right) = x;
        }
        Watch& w = watches[i];
        // The gap is taken between positions of the same frame. It can't be worked out afterwards
        // from the highs and lows, because the left gate's highest and the right gate's lowest x
        // may come at different moments.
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
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  GateData left, right;
  // What is expected of each gate, written out apart from the moving flags in the data.
  bool leftSlides, rightSlides;
};

const SlideCase kSlideCases[] = {
    {.name = "BothSlide",
     .left = {.kind = GateKind::kMultiply, .amount = 2, .moving = true},
     .right = {.kind = GateKind::kAddition, .amount = 40, .moving = true},
     .leftSlides = true,
     .rightSlides = true},
    {.name = "LeftAlone",
     .left = {.kind = GateKind::kDivision, .amount = 2, .moving = true},
     .right = {.kind = GateKind::kSubtraction, .amount = 8, .moving = false},
     .leftSlides = true,
     .rightSlides = false},
    {.name = "RightAlone",
     .left = {.kind = GateKind::kAddition, .amount = 6, .moving = false},
     .right = {.kind = GateKind::kMultiply, .amount = 3, .moving = true},
     .leftSlides = false,
     .rightSlides = true},
    {.name = "NextToGold",
     .left = {.kind = GateKind::kGold, .amount = 25, .moving = false},
     .right = {.kind = GateKind::kAddition, .amount = 10, .moving = true},
     .leftSlides = false,
     .rightSlides = true},
    {.name = "NeitherSlides",
     .left = {.kind = GateKind::kMultiply, .amount = 2, .moving = false},
     .right = {.kind = GateKind::kAddition, .amount = 5, .moving = false},
     .leftSlides = false,
     .rightSlides = false},
};

class GateSlideTest : public GatePrefabsTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(GateSlideTest, ASlidingGateKeepsToItsSideAndSlidesTheWholeWay) {
  const SlideCase& c = GetParam();
  // The returned vector is a temporary, so its one entry is copied out of it.
  const Watch w = BuildAndWatch({GatePair{60.0, c.left, c.right}})[0];
  // Centres one panel width apart mean the panels just touch; a millimetre is allowed for float
  // rounding.
  EXPECT_GE(w.narrowest, GatePrefabs::kWidth - 1e-3f) << "the panels overlap";
  // A full slide covers kSlide to either side of its middle. The 5 cm taken off allow for frames
  // that do not land exactly on the turning points.
  const float travel = 2.f * GatePrefabs::kSlide - 0.05f;
  // Compared as booleans to check both directions: a sliding gate must cover the whole way, and a
  // standing one must not.
  EXPECT_EQ(w.leftHigh - w.leftLow >= travel, c.leftSlides);
  EXPECT_EQ(w.rightHigh - w.rightLow >= travel, c.rightSlides);
  // The travel check says nothing about where a standing gate is, so its lowest x is compared with
  // its place: -kSide on the left, +kSide on the right.
  if (!c.leftSlides) {
    EXPECT_FLOAT_EQ(w.leftLow, -GatePrefabs::kSide);
  }
  if (!c.rightSlides) {
    EXPECT_FLOAT_EQ(w.rightLow, GatePrefabs::kSide);
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, GateSlideTest, ::testing::ValuesIn(kSlideCases),
                         [](const ::testing::TestParamInfo<SlideCase>& testInfo) {
                           return std::string(testInfo.param.name);
                         });

TEST_F(GatePrefabsTest, EveryShippedMovingPairStaysTwoGatesSideBySide) {
  ContentCatalog catalog;
  // The loader returns an error or nothing, so nullopt means the catalog was read.
  ASSERT_EQ(ContentLoader::Load(Content::DefaultDataDir(), catalog), std::nullopt);
  // Counts the pairs really checked, so the test can't pass by finding none.
  int moving = 0;
  for (const auto& tracks : catalog.tracks) {
    for (const PrefabRef& track : tracks) {
      const std::vector<GatePair> pairs = ContentLoader::TrackGates(*track.params);
      // The whole track is built and watched at once, standing pairs included, which keeps the
      // watches in step with pairs by index.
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

// Where the run's camera may see a gate from: behind the pair at near and far distances,
// off to either side, above and level, looking at the pair's middle.
struct Viewpoint {
  // Metres from the pair's middle. The path runs towards +z, so back is taken off z when the
  // camera is placed.
  float back, side, up;
};
const Viewpoint kViewpoints[] = {
    {.back = 3.f, .side = 0.f, .up = 1.f},     {.back = 6.f, .side = -3.f, .up = 3.6f},
    {.back = 9.f, .side = 3.f, .up = 3.6f},    {.back = 15.f, .side = 0.f, .up = 5.f},
    {.back = 25.f, .side = -6.f, .up = 2.f},   {.back = 40.f, .side = 8.f, .up = 8.f},
    {.back = 80.f, .side = -10.f, .up = 10.f}, {.back = 150.f, .side = 12.f, .up = 20.f},
};

TEST_F(GatePrefabsTest, WhatIsWrittenOnAGateDrawsOverItsPanelFromEveryDistanceAndSide) {
  Renderer::Install();
  auto* path = GameObject::Create("path")->AddComponent<SplineComputer>();
  path->SetPoints({SplinePoint{Vector3(0.f)}, SplinePoint{Vector3(0.f, 0.f, 400.f)}});
  // Every kind of writing: signs and numbers, the division's number, gold and upgrade captions
  // and the upgrade's picture.
  const std::vector<GatePair> pairs = {
      {.at = 200.0,
       .left = {.kind = GateKind::kMultiply, .amount = 3},
       .right = {.kind = GateKind::kAddition, .amount = 60}},
      {.at = 240.0,
       .left = {.kind = GateKind::kDivision, .amount = 2},
       .right = {.kind = GateKind::kSubtraction, .amount = 6}},
      {.at = 280.0,
       .left = {.kind = GateKind::kGold, .amount = 25},
       .right = {.kind = GateKind::kUpgrade, .amount = 1}},
  };
  GatePrefabs::BuildGates(pairs, *path, GameObject::Create("gates")->transform());
  Transform* eye = GameObject::Create("camera")->transform();
  eye->gameObject()->AddComponent<Camera>();
  Frames(1);  // the gates write their numbers
  for (const GatePair& pair : pairs) {
    const Vector3 middle(0.f, 0.f, static_cast<float>(pair.at));
    for (const Viewpoint& v : kViewpoints) {
      SCOPED_TRACE("pair at " + std::to_string(pair.at) + " m seen from " + std::to_string(v.back) +
                   " m back, " + std::to_string(v.side) + " m aside, " + std::to_string(v.up) +
                   " m up");
      eye->SetPosition(middle + Vector3(v.side, v.up, -v.back));
      eye->LookAt(middle);
      Renderer::RenderFrame();
      // Fetched again after each RenderFrame, so the list and the queue belong to the view just
      // drawn.
      const DrawList& list = *Renderer::lastFrame()[0].list;
      const RenderQueue& queue = *Renderer::lastFrame()[0].queue;
      // Per gate of this pair (left, right): the last panel drawn and the first writing.
      int lastPanel[2] = {-1, -1}, firstWriting[2] = {1 << 30, 1 << 30}, writings = 0;
      // The queue is in drawing order, so a higher k is drawn later and lands on top.
      for (int k = 0; k < static_cast<int>(queue.transparent.size()); ++k) {
        const TransparentItem& item = queue.transparent[static_cast<std::size_t>(k)];
        // item.index is a place in the list of the item's own kind, so other kinds must be passed
        // over before worldQuads is read.
        if (item.kind != TransparentKind::kWorldQuad)
          continue;
        const WorldQuadDraw& q = list.worldQuads[item.index];
        // Corners 0 and 2 lie diagonally opposite, so halfway between them is the quad's centre.
        const Vector3 centre = (q.corners[0] + q.corners[2]) * 0.5f;
        if (std::abs(centre.z - middle.z) > 1.f)
          continue;  // another pair
        // The pair straddles the path at x = 0, so the sign of x tells the two gates apart.
        const int gate = centre.x < 0.f ? 0 : 1;
        // Goes by the material's name: every other world quad of the pair, glyph or picture,
        // counts as writing. Renaming the panel's material would turn panels into writing here.
        if (q.material->name == "gate panel") {
          // k only grows, so the plain assignment ends on the last panel.
          lastPanel[gate] = k;
        } else {
          firstWriting[gate] = std::min(firstWriting[gate], k);
          ++writings;
        }
      }
      EXPECT_GE(writings, 3);  // "-6" and "÷2" are three glyphs
      for (int gate = 0; gate < 2; ++gate) {
        // Checked first because the starting -1 is below any place in the queue and would pass the
        // comparison that follows.
        ASSERT_GE(lastPanel[gate], 0);
        // With the last panel before the first writing, all of a gate's panels come before all of
        // its writing. Gates are compared one by one, since the left gate's writing may well be
        // drawn before the right gate's panel.
        EXPECT_LT(lastPanel[gate], firstWriting[gate]) << (gate == 0 ? "left" : "right");
      }
    }
  }
}

}  // namespace
}  // namespace salvo
