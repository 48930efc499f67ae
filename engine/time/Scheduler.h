#pragma once
// Runs every routine of the application run. The frame loop resumes the routines at the
// points of the frame they wait for: after each physics step, in the routine stage of a
// frame (next frame, game or real seconds, predicates) and at the end of the frame.
// Nothing here knows about components: an owner is an opaque address whose routines can
// be stopped together.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/time/Routine.h"

namespace salvo {

class Scheduler {
 public:
  // Starts `routine` and runs its first step now. Returns a handle that reads as not
  // running when the routine already finished in that step.
  static Coroutine Start(Routine routine, const void* owner);
  // Stops a routine (and the child it runs). A routine may stop itself or its owner's
  // routines; its frame is freed once it is suspended.
  static void Stop(Coroutine coroutine);
  static void StopAllOwnedBy(const void* owner);
  static bool IsRunning(Coroutine coroutine);
  static std::size_t RunningCount();

  // Frame-loop stages.
  static void ResumePhysicsStep();
  static void ResumeFrame();
  static void ResumeEndOfFrame();
  // Destroys every routine: a fresh application run.
  static void Reset();

  // Used by the awaitables of Routine.h.
  static void Wait(std::uint32_t slot, WaitKind kind, double until);
  static void WaitPredicate(std::uint32_t slot, std::function<bool()> predicate, bool expect);
  static bool WaitChild(std::uint32_t slot, Routine::Handle child);
  static void WaitFor(std::uint32_t slot, Coroutine other);
};

}  // namespace salvo
