#pragma once
// The animation stage of the frame (after tweens, before late updates): animators first,
// then timeline players, then constraints, each kind in the order its components were
// enabled. Install() sets the stage up for an application run.
namespace salvo {

class Animator;
class Constraint;
class TimelinePlayer;

// Which clock drives an animator or a timeline player.
enum class AnimatorUpdateMode {
  kNormal,        // game time: scaled by Time::timeScale, still while the game is paused
  kUnscaledTime,  // real frame time: interface motion that plays while the game is paused
};

class AnimationSystem {
 public:
  // Forgets every registered component and adds the animation-stage hook; call after
  // Application::BeginRun.
  static void Install();
  // Runs the stage once (the hook calls it).
  static void Step();

  static float DeltaTime(AnimatorUpdateMode mode);

  // --- for the components, as they are enabled and disabled ---
  static void Add(Animator* animator);
  static void Remove(Animator* animator);
  static void Add(TimelinePlayer* player);
  static void Remove(TimelinePlayer* player);
  static void Add(Constraint* constraint);
  static void Remove(Constraint* constraint);
};

}  // namespace salvo
