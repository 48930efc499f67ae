#pragma once
// A perspective camera: the eye the world is drawn from, and the conversions between
// world, viewport and screen points the game uses for aiming. It looks along its
// transform's forward (+z), with y up, and covers the whole screen.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace salvo {

class Camera : public Component {
 public:
  // Vertical field of view in degrees (typical 40..70).
  float fieldOfView = 60.f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  // Layers drawn by this camera.
  unsigned cullingMask = 0xffffffffu;
  // Per layer, the distance beyond which its renderers are not drawn; 0 uses farClipPlane.
  std::array<float, 32> layerCullDistances{};
  Color backgroundColor{0.18f, 0.36f, 0.55f, 1.f};
  // Cameras draw in increasing depth order; the main camera is the earliest enabled camera
  // whose object is tagged "MainCamera".
  float depth = 0.f;

  static Camera* main();
  // Every enabled camera, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  void OnEnable() override;
  void OnDisable() override;

  float aspect() const;  // screen width / height
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;

  // Screen points are pixels with the origin at the bottom left and y up; z is the
  // distance in front of the camera in world units. Viewport points run 0..1.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // The ray from the near plane through the screen point (z ignored).
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
  // Cull distance for a layer (its own or the far clip plane).
  float CullDistance(int layer) const;
};

}  // namespace salvo
