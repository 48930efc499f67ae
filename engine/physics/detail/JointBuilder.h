#pragma once
// Internal to engine/physics (includes Bullet): the Bullet constraint of a joint component,
// from the bodies' current poses.
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace salvo {
class Joint;
}

namespace salvo::detail {

class JointBuilder {
 public:
  // `b` is null for a joint to a fixed point in the world; null for an unknown joint type.
  static std::unique_ptr<btTypedConstraint> Build(const Joint& joint, btRigidBody& a,
                                                  btRigidBody* b);
};

}  // namespace salvo::detail
