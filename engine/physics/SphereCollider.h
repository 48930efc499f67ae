#pragma once
// A sphere of `radius` around `center` (local). A non-uniform scale uses its largest axis.
#include "engine/physics/Collider.h"

namespace salvo {

class SphereCollider final : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);

  ColliderShape shape() const override;

 private:
  Vector3 center_{0.f};
  float radius_ = 0.5f;
};

}  // namespace salvo
