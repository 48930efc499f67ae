#pragma once
// Internal to engine/physics (includes Bullet): the stepped world of solid bodies. Bullet
// finds a body it removes by a search through every moving body; a target's thousands of
// kinematic fragments leaving at once made that quadratic. Each body here keeps its place in
// that list, so it leaves in constant time, and the list's order after a removal is the one
// Bullet's own search and swap would leave.
#include <btBulletDynamicsCommon.h>

namespace salvo::detail {

class SolidsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

 private:
  // Notes the place of a body just added to the list of moving bodies.
  void NotePlace(btRigidBody* body, int sizeBefore);
};

}  // namespace salvo::detail
