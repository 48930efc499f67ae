/*
 * Offers a mesh to the renderer while the component is enabled and answers whether cameras see it.
 * For each view, CollectDraws tests a cached world box and, if it passes, stamps the frame number
 * and appends one draw. isVisible reads that stamp after a frame that built lists; otherwise it
 * tests the last views afresh, as IsVisibleFrom does for one camera.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Meshes.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"

namespace salvo {

void MeshRenderer::OnEnable() {
  RenderSources::Add(this);
}

void MeshRenderer::OnDisable() {
  RenderSources::Remove(this);
}

Bounds MeshRenderer::bounds() const {
  const Matrix4x4& model = transform()->localToWorldMatrix();
  const Mesh* m = Meshes::Get(mesh);
  // Works from the current transform and leaves the cached box alone; column 3 of the model matrix
  // is the object's position.
  return m != nullptr ? m->bounds().Transformed(model) : Bounds{Vector3(model[3]), Vector3(0.f)};
}

void MeshRenderer::CollectDraws(DrawList& list, const Camera& /*camera*/) {
  const Mesh* m = Meshes::Get(mesh);
  if (m == nullptr || material == nullptr)
    return;
  const Transform* t = transform();
  const Matrix4x4& model = t->localToWorldMatrix();
  const int layer = gameObject()->layer();
  // Still objects (most of a scene) keep their world box from frame to frame.
  if (t->version() != boundsVersion_ || mesh != boundsMesh_ ||
      Meshes::generation() != boundsGeneration_) {
    // A move, a different mesh id or an emptied library each make the old box stale, so all three
    // are stored with it.
    worldBounds_ = m->bounds().Transformed(model);
    boundsVersion_ = t->version();
    boundsMesh_ = mesh;
    boundsGeneration_ = Meshes::generation();
  }
  if (!list.view.IsVisible(worldBounds_, layer))
    return;
  // Stamped once any view accepts the box; a later camera that rejects it in the same frame does
  // not clear the mark.
  visibleFrame_ = Renderer::frameIndex();
  MeshDraw& draw = list.meshes.emplace_back();
  draw.mesh = mesh;
  // The list holds a plain pointer, so the material must outlive the use of the list.
  draw.material = material.get();
  draw.model = model;
  draw.layer = layer;
  if (!list.view.drawsOutlines)
    return;
  // The search climbs the object's ancestors, so it is left until the view is known to draw
  // outlines.
  if (const Outline* outline = Outline::Covering(*gameObject())) {
    draw.outlined = true;
    draw.outlineColor = outline->outlineColor;
    draw.outlineWidth = outline->outlineWidth;
    draw.outlineGroup = outline->slot();
  }
}

bool MeshRenderer::isVisible() const {
  if (!Renderer::lastFrame().empty())
    return visibleFrame_ >= 0 && visibleFrame_ == Renderer::lastFrameIndex();
  // A frame that built no lists: asked of its cameras' views with the renderer as it is.
  const std::span<const RenderView> views = Renderer::lastViews();
  // The same conditions that would keep the renderer out of a draw list make it invisible here.
  if (views.empty() || Meshes::Get(mesh) == nullptr || material == nullptr || !isActiveAndEnabled())
    return false;
  const Bounds box = bounds();
  const int layer = gameObject()->layer();
  return std::any_of(views.begin(), views.end(),
                     [&](const RenderView& view) { return view.IsVisible(box, layer); });
}

bool MeshRenderer::IsVisibleFrom(const Camera& camera) const {
  if (Meshes::Get(mesh) == nullptr || material == nullptr || !isActiveAndEnabled())
    return false;
  return RenderView::FromCamera(camera).IsVisible(bounds(), gameObject()->layer());
}

}  // namespace salvo
