#include "engine/physics/detail/SolidsWorld.h"

namespace salvo::detail {

// A body's place in m_nonStaticRigidBodies is kept in its third user index (-1: not there).

void SolidsWorld::NotePlace(btRigidBody* body, int sizeBefore) {
  const int size = m_nonStaticRigidBodies.size();
  body->setUserIndex3(size > sizeBefore && m_nonStaticRigidBodies[size - 1] == body ? size - 1
                                                                                    : -1);
}

void SolidsWorld::addRigidBody(btRigidBody* body) {
  const int before = m_nonStaticRigidBodies.size();
  btDiscreteDynamicsWorld::addRigidBody(body);
  NotePlace(body, before);
}

void SolidsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  const int before = m_nonStaticRigidBodies.size();
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  NotePlace(body, before);
}

void SolidsWorld::removeRigidBody(btRigidBody* body) {
  const int place = body->getUserIndex3();
  const int last = m_nonStaticRigidBodies.size() - 1;
  if (place >= 0 && place <= last && m_nonStaticRigidBodies[place] == body) {
    // What Bullet's removal does once it found the body: the last one takes its place.
    m_nonStaticRigidBodies.swap(place, last);
    m_nonStaticRigidBodies.pop_back();
    if (place < last)
      m_nonStaticRigidBodies[place]->setUserIndex3(place);
    body->setUserIndex3(-1);
  } else {
    m_nonStaticRigidBodies.remove(body);
  }
  btCollisionWorld::removeCollisionObject(body);
}

}  // namespace salvo::detail
