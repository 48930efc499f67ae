/*
 * Turns a sprite into a world-space quad for the draw list. Enabling registers it as a render
 * source and disabling takes it out. CollectDraws places the quad, drops it when out of view, then
 * stamps its sort data.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/SortingGroup.h"

namespace salvo {

SpriteRenderer::SpriteRenderer() {
  material.name = "sprite";
  material.shading = Shading::kAlphaBlend;
}

void SpriteRenderer::OnEnable() {
  RenderSources::Add(this);
}

void SpriteRenderer::OnDisable() {
  RenderSources::Remove(this);
}

void SpriteRenderer::CollectDraws(DrawList& list, const Camera& /*camera*/) {
  const Matrix4x4& m = transform()->localToWorldMatrix();
  const Vector2 h = size * 0.5f;
  WorldQuadDraw quad;
  const Vector2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  for (int i = 0; i < 4; ++i)
    quad.corners[i] = Matrix::MultiplyPoint3x4(m, Vector3(corners[i], 0.f));
  // The box is taken from the transformed corners, so it holds for any rotation.
  Vector3 lo = quad.corners[0], hi = quad.corners[0];
  for (const Vector3& c : quad.corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  const int layer = gameObject()->layer();
  if (!list.view.IsVisible(Bounds::FromMinMax(lo, hi), layer))
    return;
  quad.uvMin = uvMin;
  quad.uvMax = uvMax;
  quad.color = color;
  // Only a pointer is stored, so this sprite must outlive the list's use.
  quad.material = &material;
  quad.layer = layer;
  SortingGroup::Stamp(*this, sortingOrder, quad);
  list.worldQuads.push_back(quad);
}

}  // namespace salvo
