/*
 * Turns a component's flags into enable and disable callbacks, and passes its routines and timers
 * to the Scheduler and the current Scene with itself as owner. Changes to the enabled flag go
 * through RefreshLive, which compares the wanted state with live_ and acts only on a difference.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace salvo {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const {
  return gameObject_->transform();
}

bool Component::CompareTag(const std::string& tag) const {
  return gameObject_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled)
    return;
  enabled_ = enabled;
  RefreshLive();
}

void Component::RefreshLive() {
  // All four conditions must hold. Calling SetEnabled(false) before Awake therefore just records
  // the flag, and no OnDisable runs without an earlier OnEnable.
  const bool want = awoken_ && enabled_ && !destroyed_ && gameObject_->activeInHierarchy_;
  if (want == live_)
    return;
  // Updated before the hooks run, so a hook that changes the enabled flag is compared against the
  // current state.
  live_ = want;
  Scene& scene = Scene::Current();
  if (want) {
    // Disabling does not unregister here, so the flag prevents a second registration on
    // re-enabling; a zero mask skips registration.
    if (!registered_ && updateMask_ != 0)
      scene.Register(this);
    OnEnable();
    if (!started_ && !startQueued_)
      scene.QueueStart(this);
  } else {
    OnDisable();
  }
}

Coroutine Component::StartCoroutine(Routine routine) {
  // Tests the object's active state, not enabled_, so a disabled component can still start
  // routines.
  if (gameObject_ == nullptr || !gameObject_->activeInHierarchy_ || destroyed_) {
    LogError("routine not started: the object '" +
             (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive");
    return Coroutine();
  }
  return Scheduler::Start(std::move(routine), this);
}

void Component::StopCoroutine(Coroutine coroutine) {
  Scheduler::Stop(coroutine);
}
void Component::StopAllCoroutines() {
  Scheduler::StopAllOwnedBy(this);
}

void Component::InvokeImpl(std::string name, std::function<void()> fn, float delay, float period) {
  Scene::Timer timer;
  timer.owner = this;
  timer.name = std::move(name);
  timer.fn = std::move(fn);
  // An absolute game time: a delay of 2 requested at time 10 is due at 12.
  timer.due = Time::time() + static_cast<double>(delay);
  timer.period = period;
  Scene::Current().AddTimer(std::move(timer));
}

void Component::CancelInvoke(const std::string& name) {
  Scene::Current().CancelTimers(this, &name);
}
void Component::CancelInvoke() {
  Scene::Current().CancelTimers(this, nullptr);
}
bool Component::IsInvoking(const std::string& name) const {
  return Scene::Current().HasTimer(this, &name);
}
bool Component::IsInvoking() const {
  return Scene::Current().HasTimer(this, nullptr);
}

}  // namespace salvo
