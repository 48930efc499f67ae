#pragma once
// What a camera sees in one frame, worked out once before the render sources collect
// their items: its matrices, view frustum, layer mask and per-layer cull distances.
// Sources use it to skip what the camera would not draw.
#include <array>
#include <cstdint>

#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

namespace salvo {

class Camera;

// How a camera draws the outlines of its frame (see OutlineRenderer).
enum class OutlineRenderingStrategy : std::uint8_t {
  // Every outlined object of the frame shares one silhouette: where outlined objects
  // overlap, only the outer edge of them all is drawn.
  kDefault,
  // Each Outline draws its own silhouette, also over other outlined objects behind it.
  kPerObject,
};

struct RenderView {
  Vector3 position{0.f};
  Vector3 forward{0.f, 0.f, 1.f};
  Vector3 right{1.f, 0.f, 0.f};
  Vector3 up{0.f, 1.f, 0.f};
  Matrix4x4 view{1.f};
  Matrix4x4 projection{1.f};
  Matrix4x4 viewProjection{1.f};
  // Frustum planes (xyz inward normal, w offset): left, right, bottom, top, near, far.
  std::array<Vector4, 6> planes{};
  unsigned cullingMask = 0xffffffffu;
  std::array<float, 32> cullDistances{};  // resolved: each layer's own or the far plane
  // Set when the camera's object carries an enabled OutlineRenderer.
  bool drawsOutlines = false;
  OutlineRenderingStrategy outlineStrategy = OutlineRenderingStrategy::kDefault;

  static RenderView FromCamera(const Camera& camera);

  bool DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask & (1u << layer)) != 0;
  }
  // True when the camera draws the layer, the box's centre lies within the layer's cull
  // distance and the box touches the view frustum.
  bool IsVisible(const Bounds& worldBounds, int layer) const;
  bool InFrustum(const Bounds& worldBounds) const;
  // Distance in front of the camera along its forward axis (for sorting).
  float Depth(const Vector3& world) const { return Vec3::Dot(world - position, forward); }
};

}  // namespace salvo
