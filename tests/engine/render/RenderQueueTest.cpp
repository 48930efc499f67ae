#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderQueue.h"

namespace salvo {
namespace {

Material Make(Shading shading, Color color = Color::white()) {
  Material m;
  m.shading = shading;
  m.color = color;
  return m;
}

MeshDraw At(MeshId mesh, const Material& material, Vector3 position) {
  MeshDraw d;
  d.mesh = mesh;
  d.material = &material;
  d.model = Matrix::TRS(position, Quaternion::identity(), Vector3(1.f));
  return d;
}

// A camera at the origin looking along +z: depth is z.
DrawList EmptyList() {
  DrawList list;
  list.view.position = Vector3(0.f);
  list.view.forward = Vector3(0, 0, 1);
  return list;
}

TEST(RenderQueueTest, OpaqueDrawsBatchByMeshAndMaterialWithTheirOwnMatrices) {
  const Material grey = Make(Shading::kLitFlat), red = Make(Shading::kUnlit, Color::red());
  const MeshId box{1}, fragment{2};
  DrawList list = EmptyList();
  // Interleaved on purpose: batching must not depend on submission order.
  for (int i = 0; i < 12; ++i) {
    const Material& m = i % 3 == 0 ? red : grey;
    list.meshes.push_back(At(i % 2 == 0 ? box : fragment, m, Vector3(float(i), 0, 10)));
  }
  list.meshes.push_back(At(MeshId{}, grey, Vector3(0.f)));  // no mesh: skipped
  RenderQueue queue;
  queue.Build(list);

  ASSERT_EQ(queue.opaque.size(), 4u);
  std::size_t total = 0;
  for (const MeshBatch& batch : queue.opaque) {
    total += batch.instanceCount;
    for (std::uint32_t k = 0; k < batch.instanceCount; ++k) {
      // Each instance's matrix is one of a draw with this batch's mesh and material.
      const int i = static_cast<int>(queue.instances[batch.firstInstance + k].model[3].x);
      const MeshDraw& draw = list.meshes[static_cast<std::size_t>(i)];
      EXPECT_EQ(draw.mesh, batch.mesh);
      EXPECT_EQ(draw.material, batch.material);
    }
  }
  EXPECT_EQ(total, 12u);
  EXPECT_EQ(queue.drawCallCount(), 4u);
}

TEST(RenderQueueTest, TransparentItemsDrawBackToFrontAcrossKinds) {
  const Material glass = Make(Shading::kLitFlat, Color(1, 1, 1, 0.5f));
  const Material smoke = Make(Shading::kAlphaBlend), glow = Make(Shading::kAdditive);
  DrawList list = EmptyList();
  list.meshes.push_back(At(MeshId{1}, glass, Vector3(0, 0, 20)));
  BillboardDraw near, far, tie;
  near.position = Vector3(0, 0, 5);
  near.material = &smoke;
  far.position = Vector3(0, 0, 40);
  far.material = &glow;
  tie.position = Vector3(3, 0, 5);  // same depth as `near`, submitted after it
  tie.material = &smoke;
  list.billboards = {near, far, tie};
  WorldQuadDraw quad;
  for (auto& corner : quad.corners)
    corner = Vector3(0, 0, 30);
  quad.material = &smoke;
  list.worldQuads.push_back(quad);
  list.ribbonPoints = {{7, {0, 0, 8}, 1, Color::white()}, {7, {0, 0, 12}, 1, Color::white()}};
  list.ribbons.push_back({&smoke, 0, 2, 0});

  RenderQueue queue;
  queue.Build(list);
  ASSERT_EQ(queue.transparent.size(), 6u);
  const float expected[] = {40, 30, 20, 10, 5, 5};
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_FLOAT_EQ(queue.transparent[i].depth, expected[i]) << i;
  EXPECT_EQ(queue.transparent[4].index, 0u);  // `near` before `tie`
  EXPECT_EQ(queue.transparent[5].index, 2u);
  EXPECT_TRUE(queue.opaque.empty());

  // Neighbours with one material merge: glow | smoke quad | glass mesh | smoke ×3.
  ASSERT_EQ(queue.transparentRuns.size(), 4u);
  EXPECT_EQ(queue.transparentRuns[2].quads, false);
  EXPECT_EQ(queue.transparentRuns[3].itemCount, 3u);
}

// A translucent panel with writing a little in front of it: the writing's quads lie off the
// panel's middle, some farther from the camera than it, yet all draw after the panel.
TEST(RenderQueueTest, QuadsOfASortingGroupSortAtItsPlaceAndByTheirOrderThere) {
  const Material blend = Make(Shading::kAlphaBlend);
  DrawList list = EmptyList();
  const auto quad = [&](float depth, bool grouped, int order) {
    WorldQuadDraw q;
    for (auto& corner : q.corners)
      corner = Vector3(0, 0, depth);
    q.material = &blend;
    q.sortAtPoint = grouped;
    q.sortPoint = Vector3(0, 0, 10);
    q.sortingOrder = order;
    list.worldQuads.push_back(q);
  };
  quad(9.7f, true, 1);    // 0: writing, nearer than the panel
  quad(10.f, true, 0);    // 1: the panel
  quad(10.3f, true, 1);   // 2: writing, farther than the panel's middle
  quad(10.1f, false, 0);  // 3: loose, just behind the group's place
  quad(9.9f, false, 5);   // 4: loose, just in front of it (its order counts only at a tie)

  RenderQueue queue;
  queue.Build(list);
  ASSERT_EQ(queue.transparent.size(), 5u);
  const std::uint32_t expected[] = {3, 1, 0, 2, 4};
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(queue.transparent[i].index, expected[i]) << i;
}

TEST(RenderQueueTest, ScreenQuadsKeepSubmissionOrderAndOutlinesAndSkyHaveTheirPasses) {
  const Material lit = Make(Shading::kLitFlat), sky = Make(Shading::kSky);
  DrawList list = EmptyList();
  MeshDraw outlined = At(MeshId{3}, lit, Vector3(0, 0, 5));
  outlined.outlined = true;
  outlined.outlineColor = Color::cyan();
  list.meshes = {outlined, At(MeshId{3}, lit, Vector3(1, 0, 5)), At(MeshId{4}, sky, Vector3(0.f))};
  const TextureId atlas{1}, icons{2};
  for (TextureId t : {atlas, atlas, icons, atlas})
    list.screenQuads.push_back(
        {Vector2(0.f), Vector2(10.f), Vector2(0.f), Vector2(1.f), Color::white(), t});
  RenderQueue queue;
  queue.Build(list);

  ASSERT_EQ(queue.screenRuns.size(), 3u);
  EXPECT_EQ(queue.screenRuns[0].quadCount, 2u);
  EXPECT_EQ(queue.screenRuns[1].texture, icons);
  EXPECT_EQ(queue.screenRuns[2].firstQuad, 3u);

  ASSERT_EQ(queue.outlines.size(), 1u);
  EXPECT_EQ(queue.outlines[0].instanceCount, 1u);
  EXPECT_EQ(queue.instances[queue.outlines[0].firstInstance].color, Color::cyan());
  ASSERT_EQ(queue.background.size(), 1u);
  EXPECT_EQ(queue.background[0].mesh, MeshId{4});
  ASSERT_EQ(queue.opaque.size(), 1u);
  EXPECT_EQ(queue.opaque[0].instanceCount, 2u);
}

// The back end gives each silhouette group one stencil value, so a group's batches must be
// adjacent; widths split batches, groups only with the per-object strategy.
TEST(RenderQueueTest, OutlineBatchesSplitByWidthAndByGroupOnlyPerObject) {
  const Material lit = Make(Shading::kLitFlat);
  DrawList list = EmptyList();
  struct Outlined {
    std::uint32_t group;
    float width;
  };
  for (Outlined o : {Outlined{5, 4.f}, Outlined{9, 4.f}, Outlined{5, 2.f}, Outlined{5, 4.f}}) {
    MeshDraw draw = At(MeshId{1}, lit, Vector3(0, 0, 5));
    draw.outlined = true;
    draw.outlineGroup = o.group;
    draw.outlineWidth = o.width;
    list.meshes.push_back(draw);
  }
  RenderQueue queue;
  queue.Build(list);
  ASSERT_EQ(queue.outlines.size(), 2u) << "default: one group";
  EXPECT_EQ(queue.outlines[0].outlineWidth, 2.f);
  EXPECT_EQ(queue.outlines[1].instanceCount, 3u);

  list.view.outlineStrategy = OutlineRenderingStrategy::kPerObject;
  queue.Build(list);
  ASSERT_EQ(queue.outlines.size(), 3u);
  EXPECT_EQ(queue.outlines[0].outlineGroup, 5u);
  EXPECT_EQ(queue.outlines[1].outlineGroup, 5u);
  EXPECT_EQ(queue.outlines[1].instanceCount, 2u);
  EXPECT_EQ(queue.outlines[2].outlineGroup, 9u);
}

struct Source : RenderSource {
  void CollectDraws(DrawList&, const Camera&) override {}
};

TEST(RenderSourcesTest, KeepTheirOrderThroughRemovalsAndAResetForgetsThePastRun) {
  RenderSources::Reset();
  std::vector<Source> sources(6);
  for (Source& source : sources)
    RenderSources::Add(&source);
  RenderSources::Add(&sources[2]);  // twice: listed once
  RenderSources::Remove(&sources[1]);
  RenderSources::Remove(&sources[4]);
  RenderSources::Remove(&sources[4]);  // not listed any more: nothing happens
  RenderSources::Add(&sources[1]);     // back, at the end
  EXPECT_EQ(RenderSources::All(), (std::vector<RenderSource*>{&sources[0], &sources[2], &sources[3],
                                                              &sources[5], &sources[1]}));
  // Emptied by removals alone, as in a headless run that never draws.
  for (Source& source : sources)
    RenderSources::Remove(&source);
  EXPECT_TRUE(RenderSources::All().empty());

  // A new run: a source from before keeps a stale index, which must not make it look listed
  // or let its removal touch a newer source's place.
  RenderSources::Add(&sources[0]);
  RenderSources::Reset();
  RenderSources::Add(&sources[3]);
  RenderSources::Remove(&sources[0]);
  RenderSources::Add(&sources[0]);
  EXPECT_EQ(RenderSources::All(), (std::vector<RenderSource*>{&sources[3], &sources[0]}));
  RenderSources::Reset();
}

}  // namespace
}  // namespace salvo
