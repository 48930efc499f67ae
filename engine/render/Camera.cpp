/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen.
 * OnEnable and OnDisable maintain the list that main and allCameras read. Screen conversions go
 * through viewport space, and both ray methods end in ViewportPointToRay, which works from the
 * field of view directly instead of inverting the projection matrix. In these conversions z stays
 * a distance along the camera's forward axis, so a projected point can be turned back into a world
 * point.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"

namespace salvo {
namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

const std::vector<Camera*>& Camera::allCameras() {
  return Enabled();
}

void Camera::OnEnable() {
  Enabled().push_back(this);
}

void Camera::OnDisable() {
  auto& cameras = Enabled();
  // Removing this way keeps the others in enabling order, which decides the camera main returns
  // when several carry the tag.
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::main() {
  // The enabled cameras are few; a scene search here cost whole milliseconds in frames that
  // ask for the main camera once per flying coin.
  for (Camera* camera : Enabled()) {
    if (camera->isActiveAndEnabled() && camera->gameObject()->CompareTag("MainCamera"))
      return camera;
  }
  return nullptr;
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Matrix4x4 Camera::projectionMatrix() const {
  // Left-handed: the camera looks along +z; clip depth -1..1 as OpenGL (and GLES) expect.
  return glm::perspectiveLH_NO(fieldOfView * Mathf::kDeg2Rad, aspect(), nearClipPlane,
                               farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // Scale is fixed at 1 so that a scaled camera object does not stretch the view or its depths.
  return Matrix::Inverse(Matrix::TRS(t->position(), t->rotation(), Vector3(1.f)));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 view = Matrix::MultiplyPoint3x4(worldToCameraMatrix(), world);
  const glm::vec4 clip = projectionMatrix() * glm::vec4(view, 1.f);
  // Here w equals the view depth, which is zero in the camera's own plane; the small value avoids
  // dividing by zero. Behind the camera w is negative and x and y come out mirrored, so callers
  // should check z.
  const float w = clip.w != 0.f ? clip.w : 1e-6f;
  return Vector3((clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, view.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  // The point at distance z along the ray through the viewport point, measured along the
  // camera's forward axis.
  const Ray ray = ViewportPointToRay(viewport);
  const float along = Vec3::Dot(ray.direction, transform()->forward());
  // Depth becomes length along the slanted ray: depth 10 with a forward part of 0.8 gives 12.5. It
  // is measured from the camera position, not from the ray's origin, which already lies on the
  // near plane.
  const float distance = along > 1e-6f ? viewport.z / along : viewport.z;
  return transform()->position() + ray.direction * distance;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return Vector3(screen.x / static_cast<float>(Screen::width()),
                 screen.y / static_cast<float>(Screen::height()), screen.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return Vector3(viewport.x * static_cast<float>(Screen::width()),
                 viewport.y * static_cast<float>(Screen::height()), viewport.z);
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const float tanHalf = std::tan(fieldOfView * Mathf::kDeg2Rad * 0.5f);
  // A point on the plane one unit ahead: with a 60 degree field of view and aspect 2, viewport (1,
  // 0.5) gives about (1.155, 0, 1).
  const Vector3 local((viewport.x * 2.f - 1.f) * tanHalf * aspect(),
                      (viewport.y * 2.f - 1.f) * tanHalf, 1.f);
  const Transform* t = transform();
  const Vector3 direction = Vec3::Normalized(t->rotation() * local);
  const Vector3 origin =
      t->position() + direction * (nearClipPlane / Vec3::Dot(direction, t->forward()));
  return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

float Camera::CullDistance(int layer) const {
  // Layers outside the 32 entries fall back to the far plane instead of reading past the array.
  if (layer < 0 || layer >= 32)
    return farClipPlane;
  const float d = layerCullDistances[static_cast<std::size_t>(layer)];
  return d > 0.f ? d : farClipPlane;
}

}  // namespace salvo
