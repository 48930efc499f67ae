#pragma once
// Designer content of the launch cinematics: the launch missile and the launcher's torpedo,
// one model per gun level each, with their celebration confetti. The launch sets place them
// and the launch timelines drive them.

namespace salvo {

class CinematicMissileEnabler;
class GameObject;
class ParticleSystem;
class Transform;
class UnderwaterCinematic;

class LaunchCinematics {
 public:
  // Gun levels with a model of their own.
  static constexpr int kLevels = 3;

  // The upright launch missiles (base at the origin, nose up +y) under `parent`.
  static CinematicMissileEnabler* BuildMissiles(Transform* parent);
  // The torpedoes lying along +z under `parent`, the lid in front of them and the durations
  // of the underwater launch.
  static UnderwaterCinematic* BuildTorpedoes(Transform* parent);
  // A burst of coloured paper that plays when `object` is shown (or Play is called).
  static ParticleSystem* AddConfetti(GameObject* object);
};

}  // namespace salvo
