/*
 * Sorts a camera's collected draws into the lists a back end walks in order, merging neighbours
 * that can share a draw call. Build first gathers small sortable keys for the meshes, and Batch
 * turns each key list into batches while appending to the shared instances array. Transparent
 * items are depth-sorted next, and BuildTransparentRuns appends their mesh instances after the
 * batched ones. Batches and runs refer to instances, items and quads by index, so they are only
 * meaningful alongside the same DrawList and until the next Build.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

namespace salvo {

// Everything is cleared first because one queue can be built again and again; the key vectors are
// members only as scratch space. The Batch calls and BuildTransparentRuns all append to
// `instances`, so each range stays contiguous only while they run one after another.
void RenderQueue::Build(const DrawList& list) {
  instances.clear();
  background.clear();
  opaque.clear();
  outlines.clear();
  transparent.clear();
  transparentRuns.clear();
  screenRuns.clear();
  opaqueKeys_.clear();
  backgroundKeys_.clear();
  outlineKeys_.clear();

  const RenderView& view = list.view;
  const bool perObject = view.outlineStrategy == OutlineRenderingStrategy::kPerObject;
  for (std::uint32_t i = 0; i < list.meshes.size(); ++i) {
    const MeshDraw& draw = list.meshes[i];
    // Mesh id 0 counts as no mesh.
    if (draw.material == nullptr || draw.mesh.value == 0)
      continue;
    const Key key{draw.material, draw.mesh.value, i};
    // Sky shading is tested before transparency, so a sky material that is also transparent still
    // goes to the background.
    if (draw.material->shading == Shading::kSky)
      backgroundKeys_.push_back(key);
    else if (draw.material->transparent())
      transparent.push_back({TransparentKind::kMesh, i, view.Depth(Vector3(draw.model[3]))});
    else
      opaqueKeys_.push_back(key);
    // An outlined mesh gets a second key besides its normal one. Its material is null, so meshes
    // that differ only in material can share an outline batch.
    if (draw.outlined)
      outlineKeys_.push_back(
          {nullptr, draw.mesh.value, i, perObject ? draw.outlineGroup : 0u, draw.outlineWidth});
  }
  Batch(backgroundKeys_, list, background, false);
  Batch(opaqueKeys_, list, opaque, false);
  Batch(outlineKeys_, list, outlines, true);

  for (std::uint32_t i = 0; i < list.billboards.size(); ++i)
    transparent.push_back(
        {TransparentKind::kBillboard, i, view.Depth(list.billboards[i].position)});
  for (std::uint32_t i = 0; i < list.ribbons.size(); ++i) {
    const RibbonDraw& ribbon = list.ribbons[i];
    // A ribbon needs two points to span a segment, and its range must lie inside the shared point
    // array: first point 6 with 4 points needs 10 entries, so it is skipped if there are 9.
    if (ribbon.pointCount < 2 || ribbon.firstPoint + ribbon.pointCount > list.ribbonPoints.size())
      continue;
    // The whole ribbon sorts as one item, at the depth of the average of its points.
    Vector3 sum(0.f);
    for (std::uint32_t p = 0; p < ribbon.pointCount; ++p)
      sum += list.ribbonPoints[ribbon.firstPoint + p].position;
    transparent.push_back(
        {TransparentKind::kRibbon, i, view.Depth(sum / static_cast<float>(ribbon.pointCount))});
  }
  for (std::uint32_t i = 0; i < list.worldQuads.size(); ++i) {
    const WorldQuadDraw& q = list.worldQuads[i];
    const Vector3 centre = (q.corners[0] + q.corners[1] + q.corners[2] + q.corners[3]) * 0.25f;
    transparent.push_back({TransparentKind::kWorldQuad, i,
                           view.Depth(q.sortAtPoint ? q.sortPoint : centre), q.sortingOrder});
  }
  // Back to front, then by order; otherwise equal items keep their submission order so
  // frames do not flicker.
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const TransparentItem& a, const TransparentItem& b) {
                     // Depths 9, 5, 5 with orders 0, 2, 1 come out as 9, then 5 with order 1, then
                     // 5 with order 2.
                     return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
                   });
  BuildTransparentRuns(list);

  // Only adjacent quads merge, since reordering would change what overlaps what: textures A, A, B,
  // A give three runs starting at 0, 2 and 3.
  for (std::uint32_t i = 0; i < list.screenQuads.size(); ++i) {
    const TextureId texture = list.screenQuads[i].texture;
    if (screenRuns.empty() || !(screenRuns.back().texture == texture))
      screenRuns.push_back({texture, i, 0});
    ++screenRuns.back().quadCount;
  }
}

void RenderQueue::Batch(std::vector<Key>& keys, const DrawList& list, std::vector<MeshBatch>& out,
                        bool outline) {
  // Group is compared before width and mesh so that batches of one silhouette stay adjacent. The
  // index comes last and is unique, which makes the result repeatable although std::sort is not
  // stable.
  const auto before = [](const Key& a, const Key& b) {
    if (a.material != b.material)
      return a.material < b.material;
    if (a.outlineGroup != b.outlineGroup)
      return a.outlineGroup < b.outlineGroup;
    if (a.outlineWidth != b.outlineWidth)
      return a.outlineWidth < b.outlineWidth;
    if (a.mesh != b.mesh)
      return a.mesh < b.mesh;
    return a.index < b.index;
  };
  // An outlined ship's boxes (one mesh, one outline) arrive in order already.
  if (!std::is_sorted(keys.begin(), keys.end(), before))
    std::sort(keys.begin(), keys.end(), before);
  for (const Key& key : keys) {
    // Looked up again for every key, because push_back may have moved the batches.
    const MeshBatch* last = out.empty() ? nullptr : &out.back();
    if (last == nullptr || last->material != key.material || last->mesh.value != key.mesh ||
        last->outlineGroup != key.outlineGroup || last->outlineWidth != key.outlineWidth)
      out.push_back({MeshId{key.mesh}, key.material, static_cast<std::uint32_t>(instances.size()),
                     0, key.outlineWidth, key.outlineGroup});
    const MeshDraw& draw = list.meshes[key.index];
    // Colour is stored per instance, so outlines of different colours can still share a batch.
    instances.push_back({draw.model, outline ? draw.outlineColor : Color::white()});
    ++out.back().instanceCount;
  }
}

void RenderQueue::BuildTransparentRuns(const DrawList& list) {
  for (std::uint32_t i = 0; i < transparent.size(); ++i) {
    const TransparentItem& item = transparent[i];
    const bool quads = item.kind != TransparentKind::kMesh;
    const Material* material = nullptr;
    MeshId mesh;
    switch (item.kind) {
      case TransparentKind::kMesh:
        material = list.meshes[item.index].material;
        mesh = list.meshes[item.index].mesh;
        break;
      case TransparentKind::kBillboard:
        material = list.billboards[item.index].material;
        break;
      case TransparentKind::kRibbon:
        material = list.ribbons[item.index].material;
        break;
      case TransparentKind::kWorldQuad:
        material = list.worldQuads[item.index].material;
        break;
    }
    TransparentRun* run = transparentRuns.empty() ? nullptr : &transparentRuns.back();
    // For quads `mesh` keeps its default value, so billboards, ribbons and world quads with one
    // material join the same run when they are neighbours in depth order.
    if (run == nullptr || run->quads != quads || run->material != material ||
        !(run->mesh == mesh)) {
      transparentRuns.push_back(
          {quads, material, mesh, i, 0, static_cast<std::uint32_t>(instances.size())});
      // The push_back may have reallocated the vector, so the pointer is fetched anew.
      run = &transparentRuns.back();
    }
    ++run->itemCount;
    if (!quads)
      instances.push_back({list.meshes[item.index].model, Color::white()});
  }
}

std::size_t RenderQueue::drawCallCount() const {
  return background.size() + opaque.size() + 2 * outlines.size() + transparentRuns.size() +
         screenRuns.size();
}

}  // namespace salvo
