/*
 * Builds a timeline by writing items into the sequence's pool slot, each with a start time and
 * either a child tween's slot or a callback. Two running values place what comes next: duration is
 * the end so far and lastStart the start of the latest addition, so Append and Join are just
 * Insert at one or the other. Calls on an ended sequence change nothing and still return it for
 * chaining.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/tween/TweenPool.h"

namespace salvo {
namespace {

TweenSlot* Editable(const Tween& sequence) {
  TweenSlot* s = TweenPool::Find(sequence);
  if (s != nullptr)
    SALVO_ASSERT(!s->started, "a sequence cannot change once it has started");
  return s;
}

}  // namespace

Sequence Sequence::Create() {
  return Sequence(
      TweenPool::HandleOf(TweenPool::Create(TweenValue::kSequence, TweenProperty::kCustom, 0.f)));
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
  TweenSlot* s = Editable(*this);
  TweenSlot* child = TweenPool::Find(tween);
  if (s == nullptr || child == nullptr)
    return *this;
  SALVO_ASSERT(child != s && child->parent == TweenSlot::kNone && !child->started,
               "only a tween that has not started and is in no sequence can be added");
  SALVO_ASSERT(!child->speedBased && child->loops >= 0,
               "a tween inside a sequence cannot be speed-based or endless");
  const float at = std::max(0.f, seconds);
  TweenPool::Nest(TweenPool::SlotOf(tween), TweenPool::SlotOf(*this));
  s->items.push_back({at, TweenPool::SlotOf(tween), {}, false});
  s->lastStart = at;
  // Only grows: in a timeline of 1 s, a child lasting 0.5 s put at 0.2 changes nothing, while one
  // at 0.8 stretches it to 1.3. The child's length is read here, once.
  s->duration = std::max(s->duration, at + TweenPool::FullDuration(*child));
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  const TweenSlot* s = TweenPool::Find(*this);
  return s != nullptr ? Insert(s->duration, tween) : *this;
}

Sequence& Sequence::Join(Tween tween) {
  const TweenSlot* s = TweenPool::Find(*this);
  return s != nullptr ? Insert(s->lastStart, tween) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenSlot* s = Editable(*this)) {
    // A Join after this starts together with the pause, whereas an Append waits until it is over.
    s->lastStart = s->duration;
    s->duration += std::max(0.f, seconds);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  const TweenSlot* s = TweenPool::Find(*this);
  return s != nullptr ? InsertCallback(s->duration, std::move(callback)) : *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
  if (TweenSlot* s = Editable(*this)) {
    const float at = std::max(0.f, seconds);
    s->items.push_back({at, TweenSlot::kNone, std::move(callback), false});
    s->lastStart = at;
    s->duration = std::max(s->duration, at);
  }
  return *this;
}

}  // namespace salvo
