// Which renderers an outline covers (its object and descendants, the nearest outline, its
// layer mask, its enabled state), what the frame's draws carry, and which cameras draw
// outlines at all.
#include "engine/render/Outline.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/OutlineRenderer.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// Tests build a hierarchy of boxes and outlines, run a frame, and look up a box's draw to see what
// outline data it carries. The camera and its OutlineRenderer share one object, so a test can
// switch outlining off for that camera without disabling the camera itself.
class OutlineTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Renderer::Install();
    GameObject* go = GameObject::Create("camera");
    camera = go->AddComponent<Camera>();  // at the origin, looking along +z
    outliner = go->AddComponent<OutlineRenderer>();
  }

  // A box in view, under `parent` when given; each at its own place, so its draw can be
  // told by its matrix.
  GameObject* Box(const std::string& name, Transform* parent = nullptr, int layer = 0) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(layer);
    // The counter moves each new box 0.1 further along x at the same depth, for example 0, 0.1,
    // 0.2. The boxes overlap, which does no harm, since only their matrices must differ for DrawOf
    // to tell them apart.
    go->transform()->SetPosition(Vector3(0.1f * static_cast<float>(boxes_++), 0, 10));
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = Meshes::Primitive(PrimitiveType::kBox);
    r->material = material;
    return go;
  }

  // The draw of the object's renderer in the last frame (null when it was not drawn).
  static const MeshDraw* DrawOf(const GameObject* object) {
    // Looks in the first camera's list only, so a test that adds a camera must give it a higher
    // depth to keep the fixture's camera first. The result points into that list and is not a
    // copy, which is why the tests ask again after each call to Frames.
    const auto frame = Renderer::lastFrame();
    if (frame.empty())
      return nullptr;
    // Matches on the exact matrix, so an object moved since the last frame is not found, and of
    // two objects at the same place the first draw would be returned for both.
    const Matrix4x4& model = object->transform()->localToWorldMatrix();
    for (const MeshDraw& draw : frame[0].list->meshes)
      if (draw.model == model)
        return &draw;
    return nullptr;
  }

  std::shared_ptr<Material> material = std::make_shared<Material>();
  Camera* camera = nullptr;
  OutlineRenderer* outliner = nullptr;

 private:
  int boxes_ = 0;
};

TEST_F(OutlineTest, CoversItsObjectAndDescendantsOnItsLayersOnly) {
  GameObject* ship = Box("ship");
  auto* outline = ship->AddComponent<Outline>();
  outline->layerMask = ~(1u << 7);
  // An object with neither a renderer nor an outline, placed between the ship and its grandchild,
  // to show that cover passes through such a level.
  GameObject* area = GameObject::Create("area", ship->transform());
  struct Case {
    const char* what;
    GameObject* object;
    bool covered;
  };
  const Case cases[] = {
      {.what = "its own object", .object = ship, .covered = true},
      {.what = "a child", .object = Box("part", ship->transform()), .covered = true},
      {.what = "a grandchild", .object = Box("fragment", area->transform()), .covered = true},
      {.what = "a descendant on a masked layer",
       .object = Box("marker", area->transform(), 7),
       .covered = false},
      {.what = "an object beside it", .object = Box("buoy"), .covered = false},
  };
  // The ship is put under another box that has no outline, to show that cover reaches down the
  // hierarchy and not up.
  GameObject* parent = Box("parent");
  ship->transform()->SetParent(parent->transform());
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Checks the direct query and the flag in the frame's draw separately, so the two cannot drift
    // apart. The masked marker must still have a draw: the mask takes away its outline, not the
    // object.
    EXPECT_EQ(Outline::Covering(*c.object), c.covered ? outline : nullptr);
    const MeshDraw* draw = DrawOf(c.object);
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->outlined, c.covered);
  }
  EXPECT_EQ(Outline::Covering(*parent), nullptr) << "an ancestor of the outline";
}

TEST_F(OutlineTest, TheNearestEnabledOutlineAboveARendererWins) {
  GameObject* group = GameObject::Create("group");
  auto* outer = group->AddComponent<Outline>();
  GameObject* ship = GameObject::Create("ship", group->transform());
  auto* inner = ship->AddComponent<Outline>();
  auto* second = ship->AddComponent<Outline>();  // on the same object, enabled later
  GameObject* fragment = Box("fragment", ship->transform());
  // Three outlines could cover the fragment. The nearest object wins over the group, and of the
  // two on that object the one enabled first wins; each disabling below then hands the cover to
  // the next in line.
  EXPECT_EQ(Outline::Covering(*fragment), inner);
  inner->SetEnabled(false);
  EXPECT_EQ(Outline::Covering(*fragment), second);
  second->SetEnabled(false);
  EXPECT_EQ(Outline::Covering(*fragment), outer);
  // Switching the group off and on brings back only the outer outline. The two on the ship were
  // disabled themselves, so activating their parent must not revive them.
  group->SetActive(false);
  group->SetActive(true);  // re-enabled outlines register again
  EXPECT_EQ(Outline::Covering(*fragment), outer);
  outer->SetEnabled(false);
  EXPECT_EQ(Outline::Covering(*fragment), nullptr);
  EXPECT_EQ(Outline::enabledCount(), 0u);
}

TEST_F(OutlineTest, CoverFollowsEnablingActivationReparentingAndDestruction) {
  GameObject* ship = GameObject::Create("ship");
  auto* outline = ship->AddComponent<Outline>();
  GameObject* fragment = Box("fragment", ship->transform());
  GameObject* other = GameObject::Create("other");

  outline->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(DrawOf(fragment)->outlined) << "disabled";
  outline->SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(DrawOf(fragment)->outlined) << "enabled again";
  // Both parents stand at their default transforms, so the change of parent leaves the box in
  // place and only its cover changes.
  fragment->transform()->SetParent(other->transform());
  Frames(1);
  EXPECT_FALSE(DrawOf(fragment)->outlined) << "moved out from under the outline";
  fragment->transform()->SetParent(ship->transform());
  // The fragment is under the outline again but inactive with its parent, so it has no draw at
  // all, rather than a draw without an outline.
  ship->SetActive(false);
  Frames(1);
  EXPECT_EQ(DrawOf(fragment), nullptr) << "inactive";
  EXPECT_EQ(Outline::enabledCount(), 0u);
  // Activating the ship enables its outline again, so the final count of zero comes from the
  // destruction and not from the ship being inactive.
  ship->SetActive(true);
  Object::Destroy(outline);
  Frames(2);
  EXPECT_FALSE(DrawOf(fragment)->outlined) << "destroyed";
  EXPECT_EQ(Outline::enabledCount(), 0u);
}

TEST_F(OutlineTest, DrawsCarryTheOutlinesCurrentColourWidthAndGroup) {
  GameObject* first = GameObject::Create("first");
  auto* a = first->AddComponent<Outline>();
  a->outlineColor = Color::cyan();
  a->outlineWidth = 2.5f;
  GameObject* second = GameObject::Create("second");
  auto* b = second->AddComponent<Outline>();
  GameObject* x = Box("x", first->transform());
  GameObject* y = Box("y", first->transform());
  GameObject* z = Box("z", second->transform());
  Frames(1);
  EXPECT_EQ(DrawOf(x)->outlineColor, Color::cyan());
  EXPECT_EQ(DrawOf(x)->outlineWidth, 2.5f);
  // The group identifies the outline and not the renderer: x and y lie under the same one and
  // share a value, while z lies under another.
  EXPECT_EQ(DrawOf(x)->outlineGroup, DrawOf(y)->outlineGroup);
  EXPECT_NE(DrawOf(x)->outlineGroup, DrawOf(z)->outlineGroup);
  EXPECT_EQ(DrawOf(z)->outlineColor, b->outlineColor);
  // The draws of the frame already built keep the old colour; the new one is picked up when the
  // next frame collects its draws.
  a->outlineColor = Color::red();  // a hit flash
  Frames(1);
  EXPECT_EQ(DrawOf(y)->outlineColor, Color::red());
}

TEST_F(OutlineTest, OnlyCamerasWithAnEnabledOutlineRendererDrawOutlines) {
  GameObject* ship = GameObject::Create("ship");
  ship->AddComponent<Outline>();
  GameObject* fragment = Box("fragment", ship->transform());
  Camera* plain = GameObject::Create("plain camera")->AddComponent<Camera>();
  // The higher depth makes this the second camera of the frame, so index 0 below is the fixture's
  // camera with its OutlineRenderer and index 1 the plain one.
  plain->depth = 1.f;
  Frames(1);
  auto frame = Renderer::lastFrame();
  ASSERT_EQ(frame.size(), 2u);
  EXPECT_TRUE(frame[0].list->view.drawsOutlines);
  EXPECT_EQ(frame[0].queue->outlines.size(), 1u);
  EXPECT_FALSE(frame[1].list->view.drawsOutlines);
  // The same box is in both lists, outlined in one and not in the other: the flag is decided per
  // camera and not stored on the renderer.
  EXPECT_FALSE(frame[1].list->meshes.at(0).outlined);
  EXPECT_TRUE(frame[1].queue->outlines.empty());

  // The ship's own outline stays enabled, so the missing outline comes from the camera's side
  // alone.
  outliner->SetEnabled(false);
  Frames(1);
  frame = Renderer::lastFrame();
  EXPECT_FALSE(frame[0].list->view.drawsOutlines);
  EXPECT_FALSE(DrawOf(fragment)->outlined);
}

TEST_F(OutlineTest, TheStrategyDecidesWhetherOutlinesShareOneSilhouette) {
  for (OutlineRenderingStrategy strategy :
       {OutlineRenderingStrategy::kDefault, OutlineRenderingStrategy::kPerObject}) {
    const bool perObject = strategy == OutlineRenderingStrategy::kPerObject;
    SCOPED_TRACE(perObject ? "per object" : "default");
    outliner->renderingStrategy = strategy;
    std::vector<GameObject*> ships;
    for (int i = 0; i < 3; ++i) {
      ships.push_back(GameObject::Create("ship"));
      ships.back()->AddComponent<Outline>();
      Box("fragment", ships.back()->transform());
      Box("fragment", ships.back()->transform());
    }
    Frames(1);
    const RenderQueue& queue = *Renderer::lastFrame()[0].queue;
    // The six boxes have the same mesh and outline width, so by default they form one batch of six
    // instances. Per object, each of the three ships keeps a batch of its own with its two boxes.
    ASSERT_EQ(queue.outlines.size(), perObject ? 3u : 1u);
    for (const MeshBatch& batch : queue.outlines)
      EXPECT_EQ(batch.instanceCount, perObject ? 2u : 6u);
    // The ships must be gone before the next strategy is tried. Left in place, they would add to
    // its counts, giving six batches instead of three.
    for (GameObject* ship : ships)
      Object::Destroy(ship);
    Frames(1);
  }
}

}  // namespace
}  // namespace salvo
