#pragma once
// Base of the joints: ties the Rigidbody on this object to `connectedBody` (or to a fixed
// point in the world when that is empty). `anchor` and `axis` are in this object's local
// space; the joint is built when both bodies are in the world.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace salvo {

class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody* body);
  const Vector3& anchor() const { return anchor_; }
  void SetAnchor(Vector3 localPoint);
  const Vector3& axis() const { return axis_; }
  void SetAxis(Vector3 localAxis);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Subclasses call this when a limit changes, so the joint is rebuilt.
  void MarkChanged();

 private:
  friend class detail::PhysicsWorld;
  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_{0.f};
  Vector3 axis_{1.f, 0.f, 0.f};
  std::int32_t physicsSlot_ = -1;
  std::uint32_t physicsWorld_ = 0;
};

}  // namespace salvo
