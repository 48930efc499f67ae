#pragma once
// A box of `size` (local metres, before the transform's scale) around `center` (local).
#include "engine/physics/Collider.h"

namespace salvo {

class BoxCollider final : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(Vector3 center);
  const Vector3& size() const { return size_; }
  void SetSize(Vector3 size);

  ColliderShape shape() const override;

 private:
  Vector3 center_{0.f};
  Vector3 size_{1.f};
};

}  // namespace salvo
