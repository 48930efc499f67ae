/*
 * Applies options, callbacks and control to the pool slot that a handle names. Each call looks the
 * slot up again through TweenPool::Find, which gives null once the tween has ended, so an old
 * handle changes nothing and can still be chained. Waiting hands the scheduler a condition that
 * turns true when the handle goes inactive.
 */
#include "engine/tween/Tween.h"

#include <memory>

#include "engine/core/Assert.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenPool.h"

namespace salvo {

bool Tween::IsActive() const {
  return TweenPool::Find(*this) != nullptr;
}

Tween& Tween::SetEase(Ease::Type ease) {
  if (TweenSlot* s = TweenPool::Find(*this)) {
    s->ease = ease;
    // Drops a curve set earlier, so the slot does not hold two eases at once.
    s->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  // Takes a copy, so the caller's curve may change or go away while the tween runs.
  if (TweenSlot* s = TweenPool::Find(*this))
    s->curve = std::make_shared<const AnimationCurve>(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenSlot* s = TweenPool::Find(*this))
    s->delay = seconds > 0.f ? seconds : 0.f;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenSlot* s = TweenPool::Find(*this)) {
    // Any negative count becomes -1 and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
    // Sequence::Insert relies on the sign to refuse endless tweens.
    s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (TweenSlot* s = TweenPool::Find(*this))
    s->relative = relative;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  if (TweenSlot* s = TweenPool::Find(*this)) {
    SALVO_ASSERT(s->parent == TweenSlot::kNone, "a tween inside a sequence cannot be speed-based");
    s->speedBased = speedBased;
  }
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (TweenSlot* s = TweenPool::Find(*this))
    s->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (TweenSlot* s = TweenPool::Find(*this))
    TweenPool::SetTarget(*s, target);
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (TweenSlot* s = TweenPool::Find(*this))
    s->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenSlot* s = TweenPool::Find(*this))
    s->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenSlot* s = TweenPool::Find(*this))
    s->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (TweenSlot* s = TweenPool::Find(*this))
    s->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  // Kill gets only the slot number, so the generation must be checked first; otherwise an old
  // handle could end a newer tween in that slot.
  if (TweenPool::Find(*this) != nullptr)
    TweenPool::Kill(slot_, complete);
}

float Tween::duration() const {
  const TweenSlot* s = TweenPool::Find(*this);
  // Until it starts, a speed-based tween holds a speed here: 5 units per second must not be read
  // as 5 seconds.
  if (s == nullptr || (s->speedBased && !s->started))
    return 0.f;
  return s->duration;
}

WaitForTween Tween::WaitForCompletion() const {
  return WaitForTween{*this};
}

void WaitForTween::await_suspend(Routine::Handle h) const {
  // The condition keeps its own copy of the handle, and killing the tween ends the wait just as
  // completing it does.
  Scheduler::WaitPredicate(
      h.promise().slot, [t = tween] { return !t.IsActive(); }, true);
}

}  // namespace salvo
