/*
 * Holds the run-wide quit and pause events and drives the start and end of a run across the
 * engine's static state. BeginRun clears what an earlier run left in the process, while EndRun
 * tells listeners first and tears down afterwards. The headless flag is not touched by either.
 */
#include "engine/core/Application.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {
// Built on first call, so a listener can be added during static initialisation in any order.
Event<>& QuittingEvent() {
  static Event<> e;
  return e;
}
Event<bool>& PauseEvent() {
  static Event<bool> e;
  return e;
}
}  // namespace

Event<>& Application::quitting() {
  return QuittingEvent();
}
Event<bool>& Application::pauseChanged() {
  return PauseEvent();
}

void Application::BeginRun(std::uint64_t seed) {
  Scene::ResetCurrent();
  Scheduler::Reset();
  SceneManager::Reset();
  FrameLoop::Reset();
  Time::Reset();
  ClassWideBase::ResetAll();
  Random::InitState(seed);
  Screen::Reset();
  QuittingEvent().RemoveAllListeners();
  PauseEvent().RemoveAllListeners();
  quitRequested_ = false;
  paused_ = false;
  targetFrameRate_ = -1;
}

void Application::EndRun() {
  // Components and then event listeners are told while the scene still holds its objects; clearing
  // first would leave no components to notify.
  Scene::Current().BroadcastApplicationQuit();
  QuittingEvent().Invoke();
  Scene::Current().Clear();
  Scheduler::Reset();
}

void Application::NotifyPause(bool paused) {
  if (paused == paused_)
    return;
  // Stored before notifying, so handlers that read isPaused() see the new state and a nested call
  // with the same value returns early.
  paused_ = paused;
  Scene::Current().BroadcastApplicationPause(paused);
  PauseEvent().Invoke(paused);
}

}  // namespace salvo
