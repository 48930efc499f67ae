#pragma once
// Outlines the mesh renderers of its object and of every descendant as one silhouette:
// the outline runs around the outer edge of all of them together (a ship of hundreds of
// fragment boxes reads as one shape, not as boxes), hidden by nearer geometry. Only
// cameras with an OutlineRenderer draw it. Outlines are off while the component is
// disabled or its object inactive; colour and width may change any frame (a hit flash).
//
// A renderer under several enabled outlines takes the nearest one above it (its own
// object first) whose layer mask holds the renderer's layer.
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"

namespace salvo {

class GameObject;

class Outline : public Component {
 public:
  // Drawn opaque (alpha is ignored).
  Color outlineColor = Color::yellow();
  // Screen pixels beyond the silhouette, whatever the distance (typical 2..6 on a phone).
  float outlineWidth = 4.f;
  // Layers of the renderers it covers: leave out markers or effects that sit under the
  // outlined object but are not part of its shape.
  unsigned layerMask = Layers::kAllLayers;

  void OnEnable() override;
  void OnDisable() override;

  // The enabled outline that covers a renderer on `object`, or null.
  static const Outline* Covering(const GameObject& object);
  // Enabled outlines (in a fresh run: none).
  static std::size_t enabledCount();
  // Forgets every enabled outline (Renderer::Install calls it for a new run).
  static void Reset();
};

}  // namespace salvo
