/*
 * Takes a snapshot of a camera for one frame and answers visibility questions from it. FromCamera
 * copies the pose and matrices, derives the frustum planes and resolves the culling limits.
 * IsVisible then tests a box by layer, distance and planes, the cheap tests first, without going
 * back to the camera.
 */
#include "engine/render/RenderView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/OutlineRenderer.h"

namespace salvo {

RenderView RenderView::FromCamera(const Camera& camera) {
  RenderView v;
  const Transform* t = camera.transform();
  v.position = t->position();
  v.forward = t->forward();
  v.right = t->right();
  v.up = t->up();
  v.view = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix();
  v.viewProjection = v.projection * v.view;
  const Matrix4x4& m = v.viewProjection;
  // The matrix is indexed column first, so a row is gathered across the columns. A point is inside
  // when its clip x, y and z lie between -w and w, which makes each plane the fourth row plus or
  // minus another one.
  auto row = [&m](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  v.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (Vector4& p : v.planes) {
    const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (length > 0.f)
      p /= length;
  }
  v.cullingMask = camera.cullingMask;
  for (int layer = 0; layer < 32; ++layer)
    v.cullDistances[static_cast<std::size_t>(layer)] = camera.CullDistance(layer);
  if (const OutlineRenderer* outliner = camera.GetComponent<OutlineRenderer>();
      outliner != nullptr && outliner->isActiveAndEnabled()) {
    v.drawsOutlines = true;
    v.outlineStrategy = outliner->renderingStrategy;
  }
  return v;
}

bool RenderView::InFrustum(const Bounds& b) const {
  for (const Vector4& p : planes) {
    // Half the box's size measured along the plane normal. The box is rejected only when even its
    // innermost corner lies behind one plane, so a box outside near a frustum edge can still pass.
    const float reach =
        b.extents.x * std::abs(p.x) + b.extents.y * std::abs(p.y) + b.extents.z * std::abs(p.z);
    if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w + reach < 0.f)
      return false;
  }
  return true;
}

bool RenderView::IsVisible(const Bounds& worldBounds, int layer) const {
  if (!DrawsLayer(layer))
    return false;
  const float cull = cullDistances[static_cast<std::size_t>(layer)];
  if (Vec3::SqrMagnitude(worldBounds.center - position) > cull * cull)
    return false;
  return InFrustum(worldBounds);
}

}  // namespace salvo
