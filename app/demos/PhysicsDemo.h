#pragma once

namespace salvo {

// Rigid bodies, triggers and ray casts: a wall of sleeping kinematic fragments; every two
// seconds a missile (a kinematic trigger capsule moved by its transform) flies through it,
// and the fragments it touches turn dynamic and are blown out by an explosion at their own
// centre. Crates rain onto the ground, a door swings on a hinge, and a report line each
// second gives the counts.
class PhysicsDemo {
 public:
  static void Build();
};

}  // namespace salvo
