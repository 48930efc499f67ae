#pragma once
// A flat picture in the world (health and fill bars, markers): a quad in its transform's
// xy plane, `size` metres, seen from behind its forward axis. It draws with its own copy
// of a material so its fill can change without touching other sprites: the quad shows
// the left `material.fill` part (0..1) of itself.
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace salvo {

class SpriteRenderer : public Component, public RenderSource {
 public:
  SpriteRenderer();

  Material material;  // alpha blended unless set otherwise
  Vector2 size{1.f, 1.f};
  Vector2 uvMin{0.f}, uvMax{1.f};
  Color color = Color::white();
  // Draw order among the quads of one SortingGroup (lower first).
  int sortingOrder = 0;

  // Copies the shared material's values into this sprite's own material.
  void SetMaterial(const Material& shared) { material = shared; }

  void OnEnable() override;
  void OnDisable() override;
  void CollectDraws(DrawList& list, const Camera& camera) override;
};

}  // namespace salvo
