#pragma once
// One frame, in this order: frame start (finished asset loads) → input → physics steps
// (each: starts, fixed updates, simulation, trigger events, routines waiting for a step)
// → starts and updates → routines due and named invokes due → tweens → animators and
// constraints → late updates → virtual-camera brain → render → end of frame (routines
// waiting for it, deferred destruction, a scene load that is due, end-of-frame hooks
// such as writing the save file).
//
// Engine modules that run at a stage add a hook for it when they are set up in a run.
#include <functional>

namespace salvo {

enum class FrameStage {
  kFrameStart,
  kInput,
  kPhysicsSimulate,
  kPhysicsTriggers,
  kTweens,
  kAnimation,
  kCameraBrain,
  kRender,
  kEndOfFrame,
  kCount
};

class FrameLoop {
 public:
  // Hooks run in order of addition within their stage. Returns an id for RemoveHook.
  static int AddHook(FrameStage stage, std::function<void()> hook);
  static void RemoveHook(int id);

  // Runs one frame that took `realSeconds` of real time.
  static void RunFrame(double realSeconds);
  // The headless pace: a fixed 1/60 s a frame.
  static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

  // Number of physics steps run so far in this application run.
  static long long physicsStepCount();

  // Drops every hook and the physics accumulator (a fresh application run).
  static void Reset();
};

}  // namespace salvo
