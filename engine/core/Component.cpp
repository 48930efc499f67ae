/*
 * Keeps each component's live state in step with its flags and its object, and answers type
 * lookups from a table of pointer offsets. A change to the enabled flag goes through RefreshLive,
 * which GameObject also calls when activity changes. Routines are handed to the Scheduler and
 * named invokes to the current Scene, both with this component as owner.
 */
#include "engine/core/Component.h"

#include <cstddef>
#include <limits>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace salvo {

namespace detail {
namespace {
// Where the looked-up type sits in a component class: an offset from the Component, or one of
// these.
constexpr std::ptrdiff_t kNotKnown = std::numeric_limits<std::ptrdiff_t>::min();
// Both markers sit at the very bottom of the range because ordinary offsets, zero included, are
// valid answers.
constexpr std::ptrdiff_t kNotA = kNotKnown + 1;

struct TypeTables {
  std::unordered_map<std::type_index, int> ids;
  // [component class id][looked-up type id]
  std::vector<std::vector<std::ptrdiff_t>> offsets;
};
TypeTables& Tables() {
  static TypeTables tables;
  return tables;
}
}  // namespace

int RegisterTypeId(const std::type_info& type) {
  TypeTables& tables = Tables();
  // The size is read before the insertion, so ids run 0, 1, 2 and can index the tables directly; a
  // type already present keeps its id.
  const auto [it, added] = tables.ids.emplace(type, static_cast<int>(tables.ids.size()));
  return it->second;
}

// The first lookup for a pair of class and type does the cast and stores the distance from the
// Component to the result. If T sits 16 bytes in, 16 is stored and later lookups just add it. This
// holds only if classId_ names the component's exact class, since one row serves all components
// with that id.
void* CastComponent(Component* component, TypeKey key) {
  const int classId = component->classId_;
  if (classId < 0)
    return key.cast(component);  // not added through AddComponent
  auto& offsets = Tables().offsets;
  if (static_cast<std::size_t>(classId) >= offsets.size())
    offsets.resize(static_cast<std::size_t>(classId) + 1);
  auto& row = offsets[static_cast<std::size_t>(classId)];
  if (static_cast<std::size_t>(key.id) >= row.size())
    row.resize(static_cast<std::size_t>(key.id) + 1, kNotKnown);
  std::ptrdiff_t& offset = row[static_cast<std::size_t>(key.id)];
  char* base = reinterpret_cast<char*>(component);
  if (offset == kNotKnown) {
    // Every component of one class has its T at the same place: found once.
    void* t = key.cast(component);
    offset = t == nullptr ? kNotA : static_cast<char*>(t) - base;
    return t;
  }
  return offset == kNotA ? nullptr : base + offset;
}
}  // namespace detail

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

// Compares the wanted state with live_, so repeated calls fire no duplicate callbacks. live_
// changes before the callback runs, so a nested call from OnEnable or OnDisable sees the new
// state. Disabling leaves registered_ alone, which is why enabling again does not register twice.
void Component::RefreshLive() {
  const bool want = awoken_ && enabled_ && !destroyed_ && gameObject_->activeInHierarchy_;
  if (want == live_)
    return;
  live_ = want;
  Scene& scene = Scene::Current();
  if (want) {
    if (!registered_ && updateMask_ != 0)
      scene.Register(this);
    OnEnable();
    if (!started_ && !startQueued_)
      scene.QueueStart(this);
  } else {
    OnDisable();
  }
}

// The enabled flag is not checked: a disabled component on an active object can still start
// routines.
Coroutine Component::StartCoroutine(Routine routine) {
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
  // An absolute game time: a delay of 2.5 asked for at 10 s falls due at 12.5.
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
