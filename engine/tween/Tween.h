#pragma once
// A handle to a running tween: a value (a transform's position, a colour, a field of view,
// any float or vector through a getter and setter) moving from where it is when the
// tween starts to an end value over a duration, along an ease.
//
//   DOLocalMove(chest, Vector3(-0.04f, -0.28f, -2.42f), 0.2f).SetEase(Ease::kOutQuad);
//   co_await DOScale(chest, 0.f, 0.4f).WaitForCompletion();
//
// Tweens are created by Tweens::To and the DO* shortcuts (Shortcuts.h) and start on
// their own in the tween stage of the frame (after routines, before animation); options
// are set right after creation. A tween reads its start value when it starts (after its
// delay), so a relative end value is relative to that. Unless told otherwise a tween runs
// in game time with Ease::kOutQuad.
//
// Order of callbacks: OnStart (once, when the delay is over), OnUpdate (each step),
// OnComplete (once, at the natural end or Complete), OnKill (once, last, however it ends:
// completed, killed, or its target destroyed). A tween whose target object is destroyed
// stops without writing to it again and without OnComplete; OnKill is still called (the
// callback must not assume the target is alive).
//
// Handles are generation-checked: once the tween has ended every operation on its handle
// does nothing and IsActive reads false. Copies name the same tween.
#include <cstdint>
#include <functional>

#include "engine/time/Routine.h"
#include "engine/tween/Ease.h"

namespace salvo {

class AnimationCurve;
class Object;

enum class LoopType : std::uint8_t {
  kRestart,      // each loop plays from the start again
  kYoyo,         // every second loop plays backwards
  kIncremental,  // each loop continues from where the last ended (values, positions, Euler)
};

// How an Euler-angle rotation tween turns.
enum class RotateMode : std::uint8_t {
  kFast,           // the shortest way to the end rotation: a target of -360 is no turn
  kFastBeyond360,  // the Euler angles themselves move: -360 on y is one full turn
  kLocalAxisAdd,   // the angles are added about the object's own axes as it goes; the
                   // turn is about the fixed local axis along them, by their length
};

// Awaitable of Tween::WaitForCompletion: resumes in the routine stage of the first frame
// after the tween ended (completed or killed). Ready at once if it already ended.
struct WaitForTween;

class Tween {
 public:
  Tween() = default;

  // True while the tween waits for its delay or plays. A tween inside a sequence stays
  // active as long as its sequence does.
  bool IsActive() const;

  // --- options (set before the tween starts; each returns the handle for chaining) ---
  Tween& SetEase(Ease::Type ease);
  // A designer curve as the ease: its keys' time span is the tween's duration and its
  // values the fraction of the way (0 at the start value, 1 at the end value).
  Tween& SetEase(const AnimationCurve& curve);
  // Seconds to wait before starting (typical 0..2).
  Tween& SetDelay(float seconds);
  // Plays `loops` times in all (-1: without end). Two yoyo loops go there and back.
  // Sequences loop by restarting only.
  Tween& SetLoops(int loops, LoopType type = LoopType::kRestart);
  // The end value is added to the start value (for rotations: to the Euler angles, or
  // composed after the start rotation for quaternion targets).
  Tween& SetRelative(bool relative = true);
  // The duration given at creation is a speed instead (units, or degrees, per second);
  // the duration is worked out from the distance when the tween starts. Not inside
  // sequences.
  Tween& SetSpeedBased(bool speedBased = true);
  // Runs in real time, unaffected by Time::timeScale (interfaces during a pause).
  Tween& SetIgnoreTimeScale(bool ignore = true);
  // Object the tween belongs to, for Tweens::Kill and the destroyed check (shortcuts set
  // it themselves; useful for sequences and Tweens::Value).
  Tween& SetTarget(Object* target);

  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // --- control ---
  // Ends the tween where it is, or first jumps it to its end (with OnComplete) when
  // `complete`. An endless tween completes at the end of its current loop. Killing a
  // tween inside a sequence kills the whole sequence.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  // Length of one loop in seconds (a speed-based tween knows it once started).
  float duration() const;

  WaitForTween WaitForCompletion() const;

  bool operator==(const Tween&) const = default;

 protected:
  friend class TweenPool;
  Tween(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
  std::uint32_t slot_ = 0xffffffffu;
  std::uint32_t generation_ = 0;
};

struct WaitForTween {
  Tween tween;
  bool await_ready() const noexcept { return !tween.IsActive(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace salvo
