#pragma once
#include <cstdint>
// Draws a mesh of the library at its object's transform with a shared material, on its
// object's layer; inside the silhouette of the Outline over it, if any (see Outline).
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/DrawList.h"

namespace salvo {

class MeshRenderer : public Component, public RenderSource {
 public:
  MeshId mesh;
  MaterialRef material;

  void OnEnable() override;
  void OnDisable() override;
  void CollectDraws(DrawList& list, const Camera& camera) override;

  // The mesh's box in world space (empty at the object's position without a mesh).
  Bounds bounds() const;
  // True when the renderer was drawn by at least one camera in the last rendered frame
  // (after a frame that built no lists: when one of its cameras would draw it now).
  bool isVisible() const;
  // True when the camera would draw it now: its layer is in the camera's mask, it lies
  // within the layer's cull distance and it touches the camera's view.
  bool IsVisibleFrom(const Camera& camera) const;

 private:
  long long visibleFrame_ = -1;
  // The world box as of the transform's version, mesh and mesh library generation.
  Bounds worldBounds_;
  std::uint32_t boundsVersion_ = ~0u;
  MeshId boundsMesh_;
  std::uint32_t boundsGeneration_ = ~0u;
};

}  // namespace salvo
