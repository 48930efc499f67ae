#pragma once
// Routines: sequences over time written as C++20 coroutines.
//
//   Routine Blink(Light* light) {
//     for (int i = 0; i < 3; ++i) {
//       light->on = !light->on;
//       co_await WaitForSeconds(0.5f);
//     }
//   }
//   component->StartCoroutine(Blink(light));
//
// Starting a routine runs its first step at once, before the caller continues. A routine
// waits with one of the awaitables below, or on another routine: `co_await Child()` runs
// the child (owned: stopping the parent stops it) and `co_await coroutine` waits for one
// started elsewhere. Rules for g++ 12: every co_await is a statement of its own, and a
// lambda coroutine must not capture (pass values as parameters instead).
#include <coroutine>
#include <cstdint>
#include <functional>

namespace salvo {

class Scheduler;

// A started routine. Copies name the same routine; it reads as not running once the
// routine finished or was stopped.
class Coroutine {
 public:
  Coroutine() = default;
  bool IsRunning() const;
  bool operator==(const Coroutine&) const = default;

 private:
  friend class Scheduler;
  friend struct WaitForCoroutine;
  Coroutine(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
  std::uint32_t slot_ = 0xffffffffu;
  std::uint32_t generation_ = 0;
};

enum class WaitKind : std::uint8_t {
  kNone,
  kNextFrame,
  kGameSeconds,
  kRealSeconds,
  kPhysicsStep,
  kEndOfFrame,
  kPredicate,
  kRoutine,
};

// The coroutine type of every routine. It owns its frame until it is started.
class Routine {
 public:
  struct promise_type {
    std::uint32_t slot = 0xffffffffu;  // scheduler entry, set when started

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine inside another runs it as an owned child (see above).
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  friend class Scheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Shared body of the awaitables: records what the suspended routine waits for.
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

// Waits `seconds` of game time (scaled; time scale 0 never finishes). At least one frame.
struct WaitForSeconds : WaitBase {
  explicit WaitForSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const;
  float seconds;
};

// Waits `seconds` of real (unscaled) time. At least one frame.
struct WaitForSecondsRealtime : WaitBase {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const;
  float seconds;
};

// Resumes in the routine stage of the next frame.
struct NextFrame : WaitBase {
  void await_suspend(Routine::Handle h) const;
};

// Resumes after the next physics step's simulation (before its end of step).
struct WaitForFixedUpdate : WaitBase {
  void await_suspend(Routine::Handle h) const;
};

// Resumes at the end of this frame, after rendering.
struct WaitForEndOfFrame : WaitBase {
  void await_suspend(Routine::Handle h) const;
};

// Resumes in the routine stage of the first later frame on which the predicate holds.
struct WaitUntil : WaitBase {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  void await_suspend(Routine::Handle h);
  std::function<bool()> predicate;
};

// Resumes in the routine stage of the first later frame on which the predicate fails.
struct WaitWhile : WaitBase {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  void await_suspend(Routine::Handle h);
  std::function<bool()> predicate;
};

// Waits for a routine started elsewhere to finish (not owned: it is not stopped with us).
struct WaitForCoroutine {
  explicit WaitForCoroutine(Coroutine c) : coroutine(c) {}
  bool await_ready() const noexcept { return !coroutine.IsRunning(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
  Coroutine coroutine;
};
inline WaitForCoroutine operator co_await(Coroutine c) {
  return WaitForCoroutine(c);
}

}  // namespace salvo
