/*
 * Emits one world quad per laid-out glyph for as long as the component is enabled and registered
 * as a render source. CollectDraws lays the text out afresh on each call, so changed fields need
 * no notification. The quads of one text share a material and a sorting stamp.
 */
#include "engine/ui/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"

namespace salvo {

TextMesh::TextMesh() {
  material_.name = "text";
  material_.shading = Shading::kAlphaBlend;
}

void TextMesh::OnEnable() {
  RenderSources::Add(this);
}

void TextMesh::OnDisable() {
  RenderSources::Remove(this);
}

float TextMesh::drawnCharacterSize() const {
  if (maxWidth <= 0.f)
    return characterSize;
  const float width = Font::Get(style).Measure(text, characterSize).x;
  // A size of 1 that measures 4 wide against a limit of 2 becomes 1 * 2 / 4 = 0.5.
  return width > maxWidth ? characterSize * maxWidth / width : characterSize;
}

void TextMesh::CollectDraws(DrawList& list, const Camera& camera) {
  const int layer = gameObject()->layer();
  if ((camera.cullingMask & (1u << layer)) == 0)
    return;
  Font& font = Font::Get(style);
  // The empty box puts the anchor at the local origin.
  const std::vector<GlyphQuad> glyphs = font.Layout(text, drawnCharacterSize(), anchor, Rect{});
  if (glyphs.empty())
    return;
  material_.texture = font.texture().id();
  const Transform* t = transform();
  WorldQuadDraw sorting;
  SortingGroup::Stamp(*this, sortingOrder, sorting);
  for (const GlyphQuad& g : glyphs) {
    WorldQuadDraw q = sorting;
    q.corners[0] = t->TransformPoint(Vector3(g.min.x, g.min.y, 0.f));
    q.corners[1] = t->TransformPoint(Vector3(g.max.x, g.min.y, 0.f));
    q.corners[2] = t->TransformPoint(Vector3(g.max.x, g.max.y, 0.f));
    q.corners[3] = t->TransformPoint(Vector3(g.min.x, g.max.y, 0.f));
    q.uvMin = g.uvMin;
    q.uvMax = g.uvMax;
    q.color = color;
    // The quad keeps a pointer, so this component must outlive the list's use of it.
    q.material = &material_;
    q.layer = layer;
    list.worldQuads.push_back(q);
  }
}

}  // namespace salvo
