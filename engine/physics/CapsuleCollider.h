#pragma once
// A capsule around `center` (local): `height` end to end (caps included) along the local
// axis `direction` (0 x, 1 y, 2 z), `radius` across. The radius follows the larger scale of
// the two other axes, the height the scale of its own axis. A height below twice the
// radius gives a sphere.
#include "engine/physics/Collider.h"

namespace salvo {

class CapsuleCollider final : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int axis);  // 0, 1 or 2

  ColliderShape shape() const override;

 private:
  Vector3 center_{0.f};
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
};

}  // namespace salvo
