/*
 * Runs whole engine frames over a small scene and checks which renderers end up in the frame's
 * draw lists and what each reports about its own visibility. The fixture puts one camera at the
 * origin, and the tests place boxes or sprites around it, advance with Frames, then read the
 * result back through Renderer's static calls. Order matters: isVisible answers for the last frame
 * while lists are built, so a moved or switched box needs another Frames call before its answer
 * changes. Without lists the answer is worked out from the last frame's views instead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class MeshRendererTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Renderer::Install();
    material->name = "grey";
    GameObject* go = GameObject::Create("camera");
    camera = go->AddComponent<Camera>();  // at the origin, looking along +z
  }

  MeshRenderer* Box(Vector3 position, int layer = 0) {
    GameObject* go = GameObject::Create("box");
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = Meshes::Primitive(PrimitiveType::kBox);
    r->material = material;
    return r;
  }

  // Reads the first camera's list only, which is enough where the fixture's camera is the only
  // one. A frame without lists counts as zero draws, so the index is never taken on an empty
  // frame.
  std::size_t DrawnMeshes() const {
    const auto frame = Renderer::lastFrame();
    return frame.empty() ? 0u : frame[0].list->meshes.size();
  }

  std::shared_ptr<Material> material = std::make_shared<Material>();
  Camera* camera = nullptr;
};

// Which boxes a camera draws: its mask, the per-layer cull distances (of the box's
// centre), and the view frustum including a box only partly in view.
TEST_F(MeshRendererTest, CamerasDrawOnlyLayersInTheirMaskWithinCullDistanceAndView) {
  struct Case {
    const char* what;
    Vector3 position;
    int layer;
    bool drawn;
  };
  // Clears bit 5 alone, so layer 5 is hidden from this camera and the other layers stay in its
  // mask.
  camera->cullingMask = ~(1u << 5);
  // Only layer 3 gets a shorter reach. The box on layer 4 at depth 55 shows that the other layers
  // still go by the far plane at 500.
  camera->layerCullDistances[3] = 50.f;
  camera->farClipPlane = 500.f;
  // The straddling box has its centre at x = -6.49 - 0.4 = -6.89, where -6.49 is the view's left
  // edge at depth 20. Its half width of 0.5 brings its right side to -6.39, about 0.1 inside, so a
  // test of the centre alone would wrongly drop it.
  const Case cases[] = {
      {.what = "in front", .position = {0, 0, 20}, .layer = 0, .drawn = true},
      {.what = "behind", .position = {0, 0, -20}, .layer = 0, .drawn = false},
      {.what = "far off to the side", .position = {200, 0, 20}, .layer = 0, .drawn = false},
      {.what = "straddling the left edge",
       .position = {-20 * 0.577f * 0.5625f - 0.4f, 0, 20},
       .layer = 0,
       .drawn = true},
      {.what = "masked layer", .position = {0, 0, 20}, .layer = 5, .drawn = false},
      {.what = "inside its cull distance", .position = {0, 0, 45}, .layer = 3, .drawn = true},
      {.what = "beyond its cull distance", .position = {0, 0, 55}, .layer = 3, .drawn = false},
      {.what = "other layer at that distance", .position = {0, 0, 55}, .layer = 4, .drawn = true},
      {.what = "beyond the far plane", .position = {0, 0, 520}, .layer = 0, .drawn = false},
  };
  std::vector<MeshRenderer*> boxes;
  for (const Case& c : cases)
    boxes.push_back(Box(c.position, c.layer));
  Frames(1);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i]->isVisible(), cases[i].drawn) << cases[i].what;
    EXPECT_EQ(boxes[i]->IsVisibleFrom(*camera), cases[i].drawn) << cases[i].what;
  }
  // Four of the cases are drawn. Comparing the count with the list catches a box that reports
  // itself hidden but is submitted all the same.
  std::size_t expected = 0;
  for (const Case& c : cases)
    expected += c.drawn ? 1 : 0;
  EXPECT_EQ(DrawnMeshes(), expected);
}

TEST_F(MeshRendererTest, VisibilityFollowsTheLastFrameAndDisabledRenderersDrawNothing) {
  MeshRenderer* box = Box(Vector3(0, 0, 10));
  EXPECT_FALSE(box->isVisible());  // nothing rendered yet
  Frames(1);
  EXPECT_TRUE(box->isVisible());
  box->transform()->SetPosition(Vector3(0, 0, -10));
  EXPECT_TRUE(box->isVisible());  // still the last frame's answer
  Frames(1);
  EXPECT_FALSE(box->isVisible());

  // The box goes back into view before it is disabled, so only the disabled state can explain the
  // empty list.
  box->transform()->SetPosition(Vector3(0, 0, 10));
  box->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(DrawnMeshes(), 0u);
  EXPECT_FALSE(box->isVisible());
  box->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(DrawnMeshes(), 1u);
}

// Frames that build no lists (a headless run nobody sees) still answer visibility, from
// the views of their cameras, and building again brings the lists back.
TEST_F(MeshRendererTest, FramesWithoutListsStillAnswerVisibility) {
  MeshRenderer* box = Box(Vector3(0, 0, 10));
  Renderer::SetBuildsLists(false);
  Frames(1);
  EXPECT_TRUE(Renderer::lastFrame().empty());
  EXPECT_EQ(Renderer::lastViews().size(), 1u);
  EXPECT_EQ(Renderer::stats().meshDraws, 0u);
  EXPECT_TRUE(box->isVisible());
  // No frame runs between this move and the check: without lists, visibility is tested on demand
  // against the last views, so it follows the box at once.
  box->transform()->SetPosition(Vector3(0, 0, -10));
  EXPECT_FALSE(box->isVisible());
  box->transform()->SetPosition(Vector3(0, 0, 10));
  box->SetEnabled(false);
  EXPECT_FALSE(box->isVisible());
  box->SetEnabled(true);
  // The box is enabled and in front again, so its answer can only turn false because the new frame
  // has no camera view.
  camera->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(box->isVisible());

  camera->SetEnabled(true);
  Renderer::SetBuildsLists(true);
  Frames(1);
  EXPECT_EQ(DrawnMeshes(), 1u);
  EXPECT_TRUE(box->isVisible());
}

TEST_F(MeshRendererTest, WorldBoundsFollowTheTransformAndCamerasDrawByDepth) {
  MeshRenderer* box = Box(Vector3(5, 1, 2));
  // The box is one unit wide, so its half size of 0.5 scaled by (2, 4, 6) gives extents of (1, 2,
  // 3).
  box->transform()->SetLocalScale(Vector3(2, 4, 6));
  const Bounds b = box->bounds();
  EXPECT_TRUE(Vec3::ApproximatelyEqual(b.center, Vector3(5, 1, 2), 1e-5f));
  EXPECT_TRUE(Vec3::ApproximatelyEqual(b.extents, Vector3(1, 2, 3), 1e-5f));

  Camera* overlay = GameObject::Create("overlay")->AddComponent<Camera>();
  // A lower depth puts this camera first in the frame although it was created second.
  overlay->depth = -1.f;
  Frames(1);
  const auto frame = Renderer::lastFrame();
  ASSERT_EQ(frame.size(), 2u);
  EXPECT_EQ(frame[0].camera, overlay);
  EXPECT_EQ(frame[1].camera, camera);
}

TEST_F(MeshRendererTest, SpritesDrawWithTheirOwnMaterialCopy) {
  Material shared;
  shared.shading = Shading::kAlphaBlend;
  shared.color = Color::green();
  auto* a = GameObject::Create("a")->AddComponent<SpriteRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<SpriteRenderer>();
  for (SpriteRenderer* s : {a, b}) {
    s->SetMaterial(shared);
    s->transform()->SetPosition(Vector3(0, 0, 10));
  }
  // Changes one sprite after both were given the same material. The other keeps a fill of 1, which
  // shows that SetMaterial gave each its own copy.
  a->material.fill = 0.25f;
  Frames(1);
  const DrawList& list = *Renderer::lastFrame()[0].list;
  ASSERT_EQ(list.worldQuads.size(), 2u);
  EXPECT_FLOAT_EQ(list.worldQuads[0].material->fill, 0.25f);
  EXPECT_FLOAT_EQ(list.worldQuads[1].material->fill, 1.f);
  EXPECT_EQ(list.worldQuads[1].material->color, Color::green());
  EXPECT_TRUE(
      Vec3::ApproximatelyEqual(list.worldQuads[0].corners[2], Vector3(0.5f, 0.5f, 10), 1e-5f));
}

}  // namespace
}  // namespace salvo
