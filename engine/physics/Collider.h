#pragma once
// Base of the collider components. A collider gives its object a solid or trigger shape.
// It belongs to the nearest enabled Rigidbody on its object or an ancestor (several
// colliders of one body make a compound body); without one it is static geometry that
// can still be moved through its transform. Which body a collider belongs to is decided
// when it or a body above it is enabled (re-parenting alone does not change it). Shapes follow the
// transform's lossy scale and the collider's own size fields: a change of either takes effect
// before the next physics step (or query).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace salvo {

class Rigidbody;
namespace detail {
class PhysicsWorld;
}

// A Bullet-free description of a collider's shape in its object's local space (before
// the transform's scale is applied).
struct ColliderShape {
  enum class Kind { kBox, kSphere, kCapsule, kConvexHull, kTriangleMesh };
  Kind kind = Kind::kBox;
  Vector3 center{0.f};
  Vector3 size{1.f};                               // box
  float radius = 0.5f;                             // sphere, capsule
  float height = 2.f;                              // capsule, end to end
  int direction = 1;                               // capsule axis: 0 x, 1 y, 2 z
  const std::vector<Vector3>* vertices = nullptr;  // meshes
  const std::vector<int>* triangles = nullptr;     // triangle mesh: 3 indices a triangle
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // A trigger reports contacts (OnTrigger*) but never pushes anything.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // The body this collider is part of, or null for static geometry.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape (empty at the object's position while disabled).
  Bounds bounds() const;

  virtual ColliderShape shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Subclasses call this when a size field changes.
  void MarkShapeChanged();

 private:
  friend class detail::PhysicsWorld;
  bool isTrigger_ = false;
  std::int32_t physicsSlot_ = -1;   // record in the physics world, -1 when not registered
  std::uint32_t physicsWorld_ = 0;  // which world the slot belongs to
};

}  // namespace salvo
