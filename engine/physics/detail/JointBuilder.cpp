/*
 * Turns a joint's anchor and axes into a Bullet hinge or cone-twist constraint. They go to world
 * space through the joint's transform, then into each body's frame by its current Bullet pose, so
 * the poses at build time become the joint's rest pose. The constraint keeps references to the
 * bodies, so PhysicsWorld removes it before a body goes.
 */
#include "engine/physics/detail/JointBuilder.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/detail/BulletMath.h"

namespace salvo::detail {

std::unique_ptr<btTypedConstraint> JointBuilder::Build(const Joint& joint, btRigidBody& a,
                                                       btRigidBody* b) {
  const Transform& t = *joint.transform();
  const btTransform poseA = a.getWorldTransform();
  const btTransform poseB = b != nullptr ? b->getWorldTransform() : btTransform::getIdentity();
  const btVector3 pivotWorld = ToBt(t.TransformPoint(joint.anchor()));
  const btVector3 axisWorld = ToBt(Vec3::Normalized(t.TransformDirection(joint.axis())));
  const btVector3 pivotA = poseA.inverse() * pivotWorld;
  // A direction takes only the rotation, whose transpose is its inverse.
  const btVector3 axisA = poseA.getBasis().transpose() * axisWorld;

  std::unique_ptr<btTypedConstraint> constraint;
  if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
    std::unique_ptr<btHingeConstraint> h;
    if (b != nullptr) {
      const btVector3 pivotB = poseB.inverse() * pivotWorld;
      const btVector3 axisB = poseB.getBasis().transpose() * axisWorld;
      h = std::make_unique<btHingeConstraint>(a, *b, pivotA, pivotB, axisA, axisB);
    } else {
      h = std::make_unique<btHingeConstraint>(a, pivotA, axisA);
    }
    // Without a limit Bullet's hinge turns freely.
    if (hinge->useLimits())
      h->setLimit(glm::radians(hinge->minAngle()), glm::radians(hinge->maxAngle()));
    constraint = std::move(h);
  } else if (const auto* cone = dynamic_cast<const CharacterJoint*>(&joint)) {
    // The frame's x axis is the twist axis, its y axis the first swing axis.
    btVector3 x = axisWorld;
    btVector3 y = ToBt(t.TransformDirection(cone->swingAxis()));
    // Drops the part along x: with x (1,0,0), a swing axis of (1,1,0) becomes (0,1,0).
    y = (y - x * x.dot(y));
    // A swing axis parallel to the twist axis leaves nothing to normalize, so any perpendicular
    // serves; a twist along world z falls back to world x.
    if (y.length2() < 1e-8f)
      y = x.cross(btVector3(0, 0, 1)).length2() > 1e-8f ? x.cross(btVector3(0, 0, 1))
                                                        : x.cross(btVector3(1, 0, 0));
    y.normalize();
    const btVector3 z = x.cross(y);
    // Bullet takes the matrix row by row, so the axes form its columns.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    const btTransform frameWorld(basis, pivotWorld);
    const btTransform frameA = poseA.inverse() * frameWorld;
    std::unique_ptr<btConeTwistConstraint> c;
    if (b != nullptr)
      c = std::make_unique<btConeTwistConstraint>(a, *b, frameA, poseB.inverse() * frameWorld);
    else
      c = std::make_unique<btConeTwistConstraint>(a, frameA);
    // Bullet's first span turns about z, its second about y, hence swing2 before swing1.
    c->setLimit(glm::radians(cone->swing2Limit()), glm::radians(cone->swing1Limit()),
                glm::radians(cone->twistLimit()));
    constraint = std::move(c);
  } else {
    return nullptr;
  }
  return constraint;
}

}  // namespace salvo::detail
