// The solid world's removal keeps each moving body's place instead of searching for it; the
// list of moving bodies must come out in the order Bullet's own removal leaves, since the
// solver visits bodies in that order.
#include "engine/physics/detail/SolidsWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace salvo::detail {
namespace {

struct World {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btSphereShape shape{0.5f};
};

std::vector<int> Order(btDiscreteDynamicsWorld& world,
                       const std::vector<std::unique_ptr<btRigidBody>>& bodies) {
  std::vector<int> order;
  const btAlignedObjectArray<btRigidBody*>& list = world.getNonStaticRigidBodies();
  for (int i = 0; i < list.size(); ++i)
    for (std::size_t b = 0; b < bodies.size(); ++b)
      if (bodies[b].get() == list[i])
        order.push_back(static_cast<int>(b));
  return order;
}

// Adds eight bodies (body 3 static, so never in the list), then removes and adds some in turn;
// the list after each operation.
std::vector<std::vector<int>> Play(btDiscreteDynamicsWorld& world, World& parts) {
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (int i = 0; i < 8; ++i) {
    const btScalar mass = i == 3 ? 0.f : 1.f;
    bodies.push_back(std::make_unique<btRigidBody>(mass, nullptr, &parts.shape));
    if (i % 2 == 1 && i != 3)
      bodies.back()->setCollisionFlags(bodies.back()->getCollisionFlags() |
                                       btCollisionObject::CF_KINEMATIC_OBJECT);
    world.addRigidBody(bodies.back().get());
  }
  std::vector<std::vector<int>> steps;
  steps.push_back(Order(world, bodies));
  for (int i : {2, 7, 0, 3, 5}) {
    world.removeRigidBody(bodies[static_cast<std::size_t>(i)].get());
    steps.push_back(Order(world, bodies));
  }
  world.addRigidBody(bodies[2].get(), 1, -1);
  world.addRigidBody(bodies[7].get());
  steps.push_back(Order(world, bodies));
  for (int i : {2, 1, 7, 4, 6})
    world.removeRigidBody(bodies[static_cast<std::size_t>(i)].get());
  steps.push_back(Order(world, bodies));
  return steps;
}

TEST(SolidsWorldTest, MovingBodiesLeaveInTheOrderBulletsSearchLeaves) {
  World a, b;
  btDiscreteDynamicsWorld bullet(&a.dispatcher, &a.broadphase, &a.solver, &a.config);
  SolidsWorld ours(&b.dispatcher, &b.broadphase, &b.solver, &b.config);
  const auto expected = Play(bullet, a);
  EXPECT_EQ(Play(ours, b), expected);
  EXPECT_EQ(ours.getNumCollisionObjects(), 0);
}

}  // namespace
}  // namespace salvo::detail
