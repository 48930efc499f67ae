/*
 * Runs tweens from a pool of recycled slots that are named by index and checked by generation.
 * Update adds the frame's time to every live top-level tween and passes it to Advance, which
 * handles delay, target and loops, then has TweenValues compute and write the value. For a
 * sequence the same call goes through AdvanceSequence and PlayItems, which call Advance again for
 * the children. Callbacks may kill or create tweens at many points, so the state is checked again
 * after them, and an ended slot is only marked until Collect recycles it at the end of Update.
 */
#include "engine/tween/TweenPool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenValues.h"

namespace salvo {
namespace {

using State = TweenSlot::State;

// Negative means endless and comes back as -1; 0 counts as one loop.
int LoopCount(const TweenSlot& s) {
  return s.loops < 0 ? -1 : std::max(1, s.loops);
}

}  // namespace

std::uint32_t TweenPool::Create(TweenValue value, TweenProperty property, float duration) {
  std::uint32_t i;
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    i = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  TweenSlot& s = slots_[i];
  // A new number for each use of a slot keeps handles to its earlier tweens from matching.
  s.generation = ++nextGeneration_;
  s.state = State::kAlive;
  s.value = value;
  s.property = property;
  s.duration = std::max(0.f, duration);
  active_.push_back(i);
  return i;
}

TweenSlot* TweenPool::Find(const Tween& tween) {
  // Reset empties the slots, so a handle kept from before it can hold an index past the end.
  if (tween.slot_ >= slots_.size())
    return nullptr;
  TweenSlot& s = slots_[tween.slot_];
  return s.generation == tween.generation_ && s.state == State::kAlive ? &s : nullptr;
}

void TweenPool::SetTarget(TweenSlot& s, const Object* target) {
  // Slot and generation are stored, not the pointer, so that TargetAlive can tell when the object
  // is gone.
  s.targetSlot = target != nullptr ? target->slot() : TweenSlot::kNone;
  s.targetGeneration = target != nullptr ? target->generation() : 0;
}

void TweenPool::Nest(std::uint32_t child, std::uint32_t sequence) {
  slots_[child].parent = sequence;
  // The child stays in active_ until the next Collect, which is why loops over that list also test
  // the parent.
  listChanged_ = true;
}

bool TweenPool::TargetAlive(const TweenSlot& s) {
  return s.targetSlot == TweenSlot::kNone ||
         ObjectSlots::Lookup(s.targetSlot, s.targetGeneration) != nullptr;
}

bool TweenPool::TargetIs(const TweenSlot& s, const Object* target) {
  return target != nullptr && s.targetSlot == target->slot() &&
         s.targetGeneration == target->generation();
}

std::uint32_t TweenPool::Root(std::uint32_t slot) {
  while (slots_[slot].parent != TweenSlot::kNone)
    slot = slots_[slot].parent;
  return slot;
}

float TweenPool::FullDuration(const TweenSlot& s) {
  // The delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7; endless gives 3.
  return s.delay + s.duration * std::max(1, s.loops);
}

// Reads the start value and works out the end value, and the duration of a speed-based
// tween, when the delay is over.
void TweenPool::Advance(std::uint32_t slot, double time) {
  TweenSlot& s = slots_[slot];
  if (s.state != State::kAlive)
    return;
  s.position = time;
  if (time < s.delay)
    return;
  // A tween inside a sequence skips a dead target and lets the sequence go on.
  if (!TargetAlive(s)) {
    if (s.parent == TweenSlot::kNone)
      Kill(slot, false);
    return;
  }
  if (s.value == TweenValue::kSequence) {
    AdvanceSequence(slot, time);
    return;
  }
  if (!s.started) {
    // Set before onStart runs, so that completing the tween from that callback does not begin it a
    // second time.
    s.started = true;
    TweenValues::Begin(s);
    if (s.onStart)
      s.onStart();
    if (s.state != State::kAlive || !TargetAlive(s))
      return;
  }

  const double t = time - s.delay;
  const int loops = LoopCount(s);
  int loop;
  float fraction;
  bool done = false;
  // The last step is pinned to the end of the last loop: with duration 2 and 3 loops, t = 6 gives
  // loop 2 at fraction 1, not loop 3 at 0. A zero duration ends here at once, even when endless,
  // and so never reaches the divisions below.
  if (s.duration <= 0.f || (loops > 0 && t >= static_cast<double>(s.duration) * loops)) {
    loop = std::max(loops, 1) - 1;
    fraction = 1.f;
    done = true;
  } else {
    loop = static_cast<int>(t / s.duration);
    fraction = static_cast<float>(t / s.duration - loop);
  }
  // Odd loops run backwards, so a yoyo of 2 loops finishes on its start value. Flipping before the
  // ease mirrors the ease as well.
  if (s.loopType == LoopType::kYoyo && loop % 2 == 1)
    fraction = 1.f - fraction;
  TweenValues::Apply(s, TweenValues::Eased(s, fraction), loop);

  FinishStep(slot, done);
}

// Past its delay, with a live target (Advance checked both).
void TweenPool::AdvanceSequence(std::uint32_t slot, double time) {
  TweenSlot& s = slots_[slot];
  if (!s.started) {
    s.started = true;
    // Items with equal starts keep the order they have in the list.
    std::stable_sort(
        s.items.begin(), s.items.end(),
        [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
    if (s.onStart)
      s.onStart();
    if (s.state != State::kAlive)
      return;
  }

  const double t = time - s.delay;
  const int loops = LoopCount(s);
  int loop;
  float local;
  bool done = false;
  if (s.duration <= 0.f || (loops > 0 && t >= static_cast<double>(s.duration) * loops)) {
    loop = std::max(loops, 1) - 1;
    local = s.duration;
    done = true;
  } else {
    loop = static_cast<int>(t / s.duration);
    local = static_cast<float>(t - static_cast<double>(s.duration) * loop);
  }
  // Finish each loop passed in this step before the next one restarts the timeline.
  while (s.loopIndex < loop) {
    // With duration 2, a jump to t = 5 from loop 0 plays to the end twice, then the call below the
    // loop plays up to 1.
    PlayItems(slot, s.duration);
    if (s.state != State::kAlive)
      return;
    // Lets the items play again. A child stays started, so it keeps the start and end values from
    // its first loop.
    for (SequenceItem& item : s.items)
      item.done = false;
    ++s.loopIndex;
  }
  PlayItems(slot, local);
  if (s.state != State::kAlive)
    return;
  FinishStep(slot, done);
}

// The end of a step: the update callback, then on the last step the completion, and a
// tween of its own (not inside a sequence) ends.
void TweenPool::FinishStep(std::uint32_t slot, bool done) {
  TweenSlot& s = slots_[slot];
  if (s.onUpdate)
    s.onUpdate();
  if (!done || s.state != State::kAlive)
    return;
  if (s.onComplete)
    s.onComplete();
  // A nested tween stays alive after its end, since a looping sequence may play it again.
  if (s.parent == TweenSlot::kNone)
    Kill(slot, false);
}

// Plays every item whose start has been reached, in order of start time, up to `local`
// seconds into the current loop.
void TweenPool::PlayItems(std::uint32_t slot, float local) {
  TweenSlot& s = slots_[slot];
  for (std::size_t k = 0; k < s.items.size(); ++k) {
    SequenceItem& item = s.items[k];
    if (item.done || local < item.start)
      continue;
    if (item.child == TweenSlot::kNone) {
      // Marked first, so that a callback which completes the sequence is not run again by the
      // nested pass.
      item.done = true;
      if (item.callback)
        item.callback();
    } else {
      const float full = FullDuration(slots_[item.child]);
      // Clamped so that a large step still lands the child on its end: start 1 and length 2 give
      // 1.5 at local 2.5, and 2 at local 4, which also marks it done.
      const float childTime = std::min(local - item.start, full);
      item.done = childTime >= full;
      Advance(item.child, childTime);
    }
    if (s.state != State::kAlive)
      return;
  }
}

void TweenPool::Kill(std::uint32_t slot, bool complete) {
  if (slots_[slot].state != State::kAlive)
    return;
  if (slots_[slot].parent != TweenSlot::kNone) {
    // Killing a nested tween ends the whole outermost sequence.
    Kill(Root(slot), complete);
    return;
  }
  TweenSlot& s = slots_[slot];
  if (complete) {
    // Start it first: a speed-based tween has no real duration until Begin, and FullDuration below
    // needs one.
    if (!s.started)
      Advance(slot, std::max(s.position, static_cast<double>(s.delay)));
    if (s.state == State::kAlive && s.loops < 0) {
      // An endless tween completes at the end of the loop it is playing.
      const int current = s.value == TweenValue::kSequence ? s.loopIndex
                          : s.duration > 0.f ? static_cast<int>((s.position - s.delay) / s.duration)
                                             : 0;
      // Delay 1, duration 2 and position 6 are in loop 2, so loops becomes 3 and the end is at 7.
      s.loops = current + 1;
    }
    if (s.state == State::kAlive)
      Advance(slot, FullDuration(s));
    if (s.state != State::kAlive)
      return;  // completing ended it (with its OnKill)
  }
  KillNow(slot);
}

// Call it on live slots only: a slot queued twice in dead_ would be handed out twice by Create.
// The children end first, so their onKill runs before that of the sequence.
void TweenPool::KillNow(std::uint32_t slot) {
  TweenSlot& s = slots_[slot];
  s.state = State::kDead;
  s.generation = ++nextGeneration_;  // every handle to it is inert from now on
  dead_.push_back(slot);
  listChanged_ = true;
  for (const SequenceItem& item : s.items) {
    if (item.child != TweenSlot::kNone && slots_[item.child].state == State::kAlive)
      KillNow(item.child);
  }
  if (s.onKill)
    s.onKill();
}

void TweenPool::Update() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  // Tweens created during this pass (by callbacks) get their first step next frame.
  const std::size_t count = active_.size();
  // Goes by index because callbacks can append to active_ and move its storage.
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint32_t i = active_[k];
    const TweenSlot& s = slots_[i];
    if (s.state != State::kAlive || s.parent != TweenSlot::kNone)
      continue;
    Advance(i, s.position + (s.ignoreTimeScale ? unscaled : scaled));
  }
  Collect();
}

void TweenPool::Collect() {
  if (!listChanged_)
    return;
  listChanged_ = false;
  // Ended slots leave active_ before they reach free_, or Create could list the same index twice.
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [](std::uint32_t i) {
                                 return slots_[i].state != State::kAlive ||
                                        slots_[i].parent != TweenSlot::kNone;
                               }),
                active_.end());
  for (const std::uint32_t i : dead_) {
    const std::uint32_t generation = slots_[i].generation;
    // Releases the callbacks and arrays and restores the defaults that Create relies on.
    slots_[i] = TweenSlot();
    slots_[i].generation = generation;
    free_.push_back(i);
  }
  dead_.clear();
}

// Destroys the slots, so it must not run from a tween callback, whose callers still hold
// references to them.
void TweenPool::Reset() {
  listChanged_ = false;
  slots_.clear();
  free_.clear();
  active_.clear();
  dead_.clear();
}

int TweenPool::Kill(const Object* target, bool complete) {
  if (target == nullptr)
    return 0;
  std::vector<std::uint32_t> roots;
  // Looks through all slots, as nested tweens are not kept in active_. A sequence with two
  // matching children is listed twice here but killed and counted once.
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].state == State::kAlive && TargetIs(slots_[i], target))
      roots.push_back(Root(i));
  }
  int killed = 0;
  for (const std::uint32_t root : roots) {
    if (slots_[root].state != State::kAlive)
      continue;  // already ended through an earlier entry
    Kill(root, complete);
    ++killed;
  }
  return killed;
}

// Tweens still in their delay count, and so do finished children of a sequence that is still
// alive.
bool TweenPool::IsTweening(const Object* target) {
  for (const TweenSlot& s : slots_) {
    if (s.state == State::kAlive && TargetIs(s, target))
      return true;
  }
  return false;
}

int TweenPool::KillAll(bool complete) {
  // A copy, since callbacks can add to active_; tweens they create survive this call.
  const std::vector<std::uint32_t> roots = active_;
  int killed = 0;
  for (const std::uint32_t i : roots) {
    if (slots_[i].state != State::kAlive || slots_[i].parent != TweenSlot::kNone)
      continue;
    Kill(i, complete);
    ++killed;
  }
  return killed;
}

// A sequence counts as one, whatever it holds.
int TweenPool::activeCount() {
  int count = 0;
  for (const std::uint32_t i : active_) {
    if (slots_[i].state == State::kAlive && slots_[i].parent == TweenSlot::kNone)
      ++count;
  }
  return count;
}

}  // namespace salvo
