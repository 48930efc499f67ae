#pragma once
// Designer content of the launch: the missile on its pad by the start of the air tracks
// and the torpedo launcher below the start of the underwater tracks, each with one
// placeholder model per gun level. The launch timelines drive them.
#include "engine/math/Vector.h"

namespace salvo {

class GameObject;
class ParticleSystem;
class Transform;

class LaunchCinematics {
 public:
  // Where the missile stands (the pad's top) and where the launcher's tube lies, world metres;
  // the tracks start at (0, 4, 0) in the air and (0, -6, 0) under water.
  static constexpr Vector3 kLaunchPad{0.f, 0.5f, -3.f};
  static constexpr Vector3 kUnderwaterLauncher{0.f, -8.f, -3.f};
  // Gun levels with a model of their own.
  static constexpr int kLevels = 3;

  // Builds the missile pad under `rocket` and the launcher under `underwaterRocket` (the
  // flow hides both when the run starts).
  static void Build(Transform* rocket, Transform* underwaterRocket);
  // A burst of coloured paper that plays when `object` is shown (or Play is called).
  static ParticleSystem* AddConfetti(GameObject* object);
};

}  // namespace salvo
