/*
 * Drives one frame by calling the scene, the scheduler and the registered hooks in a fixed order,
 * with its own data in one static State. Time::BeginFrame comes first because its scaled delta
 * feeds the physics accumulator and its frame count tells the scheduler which waits are old enough
 * to resume.
 */
#include "engine/time/FrameLoop.h"

#include <array>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {
struct Hook {
  int id;
  std::function<void()> fn;
};
struct State {
  std::array<std::vector<Hook>, static_cast<std::size_t>(FrameStage::kCount)> hooks;
  int nextId = 1;
  double accumulator = 0.0;
  long long steps = 0;
};
State& S() {
  static State state;
  return state;
}
// A hook added during a round first runs the next time its stage comes up, and one removed during
// a round still runs in that round.
void RunHooks(FrameStage stage) {
  // Copy: a hook may add or remove hooks.
  const std::vector<Hook> hooks = S().hooks[static_cast<std::size_t>(stage)];
  for (const Hook& h : hooks)
    h.fn();
}
}  // namespace

int FrameLoop::AddHook(FrameStage stage, std::function<void()> hook) {
  const int id = S().nextId++;
  S().hooks[static_cast<std::size_t>(stage)].push_back({id, std::move(hook)});
  return id;
}

void FrameLoop::RemoveHook(int id) {
  for (auto& list : S().hooks)
    std::erase_if(list, [id](const Hook& h) { return h.id == id; });
}

long long FrameLoop::physicsStepCount() {
  return S().steps;
}

void FrameLoop::RunFrame(double realSeconds) {
  State& s = S();
  Scene& scene = Scene::Current();
  const float delta = Time::BeginFrame(realSeconds);
  RunHooks(FrameStage::kFrameStart);
  RunHooks(FrameStage::kInput);

  // Leftover time carries over to later frames. At 1/60 s a frame and 0.02 s a step, the first
  // frame runs no step and the next five run one each; the sixth lands on 0.02, where the
  // tolerance matters.
  s.accumulator += delta;
  const double step = Time::fixedDeltaTime();
  // A small tolerance keeps 0.02 s steps from slipping a frame through rounding.
  while (s.accumulator >= step - 1e-9) {
    s.accumulator -= step;
    Time::BeginFixedStep();
    scene.RunStarts();
    scene.RunFixedUpdates();
    RunHooks(FrameStage::kPhysicsSimulate);
    RunHooks(FrameStage::kPhysicsTriggers);
    Scheduler::ResumePhysicsStep();
    Time::EndFixedStep();
    ++s.steps;
  }

  scene.RunStarts();
  scene.RunUpdates();
  Scheduler::ResumeFrame();
  scene.RunTimers();
  RunHooks(FrameStage::kTweens);
  RunHooks(FrameStage::kAnimation);
  scene.RunLateUpdates();
  RunHooks(FrameStage::kCameraBrain);
  RunHooks(FrameStage::kRender);

  Scheduler::ResumeEndOfFrame();
  scene.FlushDestroys();
  // Comes after the last use of `scene`, which was fetched once at the top of the frame.
  SceneManager::ProcessPendingLoad();
  RunHooks(FrameStage::kEndOfFrame);
}

void FrameLoop::Reset() {
  S() = State{};
}

}  // namespace salvo
