/*
 * Runs routines as coroutine frames held in reusable slots. Start puts a frame in a slot and
 * resumes it; its next co_await calls back into Wait, WaitPredicate, WaitChild or WaitFor, which
 * note the wait in the Entry and queue a Ticket. The frame loop's Resume calls take a queue, check
 * its tickets and resume what is due. When a routine ends, Finish frees the slot and moves the
 * routines waiting for it to `ready`, which DrainReady empties before the stage returns.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {

constexpr std::uint32_t kNoSlot = 0xffffffffu;

// Names one use of a slot. Finish raises the generation, so once the routine in slot 3, generation
// 0 ends, its ticket {3, 0} no longer matches and Get returns null, even after the slot is reused.
struct Ticket {
  std::uint32_t slot;
  std::uint32_t generation;
};

struct Entry {
  Routine::Handle handle;
  std::uint32_t generation = 0;
  bool live = false;
  // True while the coroutine is on the call stack. Its frame must not be destroyed then, so a stop
  // only sets stopRequested, and Resume finishes the routine once it suspends.
  bool running = false;
  bool stopRequested = false;
  const void* owner = nullptr;
  WaitKind kind = WaitKind::kNone;
  std::int64_t frame = 0;  // frame on which the wait began
  double until = 0.0;
  std::function<bool()> predicate;
  bool expect = true;
  Ticket waited{kNoSlot, 0};  // routine this one waits for
  bool ownsWaited = false;
  std::vector<Ticket> waiters;  // routines waiting for this one
};

struct State {
  std::deque<Entry> entries;  // a deque keeps references stable while routines start others
  std::vector<std::uint32_t> freeSlots;
  std::size_t running = 0;
  std::vector<Ticket> frameWaiters;
  std::vector<Ticket> physicsWaiters;
  std::vector<Ticket> endOfFrameWaiters;
  std::vector<Ticket> ready;  // parents whose awaited routine finished
  std::unordered_map<const void*, std::vector<std::uint32_t>> byOwner;
};

State& S() {
  static State state;
  return state;
}

Entry* Get(Ticket t) {
  State& s = S();
  if (t.slot >= s.entries.size())
    return nullptr;
  Entry& e = s.entries[t.slot];
  return (e.live && e.generation == t.generation) ? &e : nullptr;
}

Ticket TicketOf(std::uint32_t slot) {
  return {slot, S().entries[slot].generation};
}

void Finish(std::uint32_t slot);

void Resume(std::uint32_t slot) {
  Routine::Handle handle;
  {
    Entry& e = S().entries[slot];
    // The old wait is cleared before resuming because the body's next co_await records a new one
    // during handle.resume(); clearing afterwards would wipe it.
    e.kind = WaitKind::kNone;
    e.predicate = nullptr;
    e.running = true;
    handle = e.handle;
  }
  handle.resume();
  Entry& e = S().entries[slot];
  e.running = false;
  if (handle.done() || e.stopRequested)
    Finish(slot);
}

void Finish(std::uint32_t slot) {
  State& s = S();
  Entry& e = s.entries[slot];
  if (!e.live)
    return;
  // ownsWaited and waited are not cleared when a child ends, so this may name an old child; its
  // generation no longer matches and Get below finds nothing.
  const Ticket child = e.ownsWaited ? e.waited : Ticket{kNoSlot, 0};
  std::vector<Ticket> waiters = std::move(e.waiters);
  const void* owner = e.owner;
  Routine::Handle handle = e.handle;
  const std::uint32_t generation = e.generation;
  // The slot is released before the frame is destroyed: destructors of the routine's locals may
  // call the scheduler and must already see this routine as gone.
  e = Entry{};
  e.generation = generation + 1;
  s.freeSlots.push_back(slot);
  --s.running;

  auto found = s.byOwner.find(owner);
  if (found != s.byOwner.end()) {
    auto& slots = found->second;
    slots.erase(std::remove(slots.begin(), slots.end(), slot), slots.end());
    if (slots.empty())
      s.byOwner.erase(found);
  }
  if (handle)
    handle.destroy();
  if (Entry* c = Get(child)) {
    if (c->running) {
      c->stopRequested = true;
    } else {
      Finish(child.slot);
    }
  }
  // Parents are only queued here. If Stop was called outside a resume stage, they continue at the
  // next stage that drains `ready`. The saved generation is compared because the slot's own has
  // already moved on.
  for (Ticket w : waiters) {
    Entry* parent = Get(w);
    if (parent != nullptr && parent->kind == WaitKind::kRoutine && parent->waited.slot == slot &&
        parent->waited.generation == generation) {
      parent->kind = WaitKind::kNone;
      s.ready.push_back(w);
    }
  }
}

// Loops because a resumed parent may finish and queue its own parent: if A awaits B and B awaits
// C, the end of C can carry through to A in the same stage.
void DrainReady() {
  State& s = S();
  while (!s.ready.empty()) {
    std::vector<Ticket> batch;
    batch.swap(s.ready);
    for (Ticket t : batch) {
      if (Entry* e = Get(t); e != nullptr && e->kind == WaitKind::kNone && !e->running)
        Resume(t.slot);
    }
  }
}

// Resumes every routine in `list` still waiting for `kind`; waits that begin meanwhile go
// to the next round.
void ResumeAllWaiting(std::vector<Ticket>& list, WaitKind kind) {
  std::vector<Ticket> batch;
  batch.swap(list);
  for (Ticket t : batch) {
    if (Entry* e = Get(t); e != nullptr && e->kind == kind)
      Resume(t.slot);
  }
  DrainReady();
}

std::uint32_t Allocate(Routine::Handle handle, const void* owner) {
  State& s = S();
  std::uint32_t slot;
  if (!s.freeSlots.empty()) {
    slot = s.freeSlots.back();
    s.freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(s.entries.size());
    s.entries.emplace_back();
  }
  Entry& e = s.entries[slot];
  e.handle = handle;
  e.live = true;
  e.owner = owner;
  handle.promise().slot = slot;
  ++s.running;
  s.byOwner[owner].push_back(slot);
  return slot;
}

}  // namespace

// Returning from here takes the coroutine to its final suspend, so Resume sees it as done and
// finishes it as usual; a parent awaiting it continues as if it had ended normally.
void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& ex) {
    LogError(std::string("routine stopped by an exception: ") + ex.what());
  } catch (...) {
    LogError("routine stopped by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_)
      handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_)
    handle_.destroy();
}

bool Routine::await_suspend(Handle parent) {
  // Release hands the frame over, so the destructor of the awaited Routine does not destroy a
  // child that is still running.
  return Scheduler::WaitChild(parent.promise().slot, Release());
}

bool Coroutine::IsRunning() const {
  return Get({slot_, generation_}) != nullptr;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  Scheduler::Wait(h.promise().slot, WaitKind::kGameSeconds, Time::time() + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  Scheduler::Wait(h.promise().slot, WaitKind::kRealSeconds, Time::unscaledTime() + seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const {
  Scheduler::Wait(h.promise().slot, WaitKind::kNextFrame, 0.0);
}
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
  Scheduler::Wait(h.promise().slot, WaitKind::kPhysicsStep, 0.0);
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  Scheduler::Wait(h.promise().slot, WaitKind::kEndOfFrame, 0.0);
}
void WaitUntil::await_suspend(Routine::Handle h) {
  Scheduler::WaitPredicate(h.promise().slot, std::move(predicate), true);
}
void WaitWhile::await_suspend(Routine::Handle h) {
  Scheduler::WaitPredicate(h.promise().slot, std::move(predicate), false);
}
void WaitForCoroutine::await_suspend(Routine::Handle h) const {
  Scheduler::WaitFor(h.promise().slot, coroutine);
}

Coroutine Scheduler::Start(Routine routine, const void* owner) {
  Routine::Handle handle = routine.Release();
  SALVO_ASSERT(handle, "starting an empty routine");
  const std::uint32_t slot = Allocate(handle, owner);
  // Taken before Resume: if the routine ends in its first step, the generation rises and this
  // older ticket reads as not running.
  const Ticket ticket = TicketOf(slot);
  Resume(slot);
  return Coroutine(ticket.slot, ticket.generation);
}

void Scheduler::Stop(Coroutine coroutine) {
  Entry* e = Get({coroutine.slot_, coroutine.generation_});
  if (e == nullptr)
    return;
  if (e->running) {
    e->stopRequested = true;
    return;
  }
  Finish(coroutine.slot_);
}

void Scheduler::StopAllOwnedBy(const void* owner) {
  State& s = S();
  auto found = s.byOwner.find(owner);
  if (found == s.byOwner.end())
    return;
  // Copied because each Finish edits this list and may erase its map entry. Children share their
  // parent's owner, so one may already have ended with its parent; Stop then ignores it.
  const std::vector<std::uint32_t> slots = found->second;
  for (std::uint32_t slot : slots) {
    const Ticket t = TicketOf(slot);
    Stop(Coroutine(t.slot, t.generation));
  }
}

bool Scheduler::IsRunning(Coroutine coroutine) {
  return coroutine.IsRunning();
}
std::size_t Scheduler::RunningCount() {
  return S().running;
}

void Scheduler::Wait(std::uint32_t slot, WaitKind kind, double until) {
  State& s = S();
  Entry& e = s.entries[slot];
  e.kind = kind;
  e.until = until;
  // A frame-stage wait begun in frame 10 is due in frame 11 at the earliest, since ResumeFrame
  // requires an earlier frame; even WaitForSeconds(0) gives up one frame.
  e.frame = Time::frameCount();
  const Ticket t = TicketOf(slot);
  switch (kind) {
    case WaitKind::kPhysicsStep:
      s.physicsWaiters.push_back(t);
      break;
    case WaitKind::kEndOfFrame:
      s.endOfFrameWaiters.push_back(t);
      break;
    default:
      s.frameWaiters.push_back(t);
      break;
  }
}

void Scheduler::WaitPredicate(std::uint32_t slot, std::function<bool()> predicate, bool expect) {
  Wait(slot, WaitKind::kPredicate, 0.0);
  Entry& e = S().entries[slot];
  e.predicate = std::move(predicate);
  e.expect = expect;
}

bool Scheduler::WaitChild(std::uint32_t slot, Routine::Handle child) {
  const Ticket parent = TicketOf(slot);
  const void* owner = S().entries[slot].owner;
  const Coroutine started = Start(Routine(child), owner);
  // Both routines are looked up again because the child's first step ran inside Start and may have
  // asked to stop this one or may have ended already.
  Entry* p = Get(parent);
  if (p == nullptr || p->stopRequested)
    return true;  // stopped meanwhile: suspend to be freed
  Entry* c = Get({started.slot_, started.generation_});
  if (c == nullptr)
    return false;  // the child finished in its first step
  p->kind = WaitKind::kRoutine;
  p->waited = {started.slot_, started.generation_};
  p->ownsWaited = true;
  c->waiters.push_back(parent);
  return true;
}

void Scheduler::WaitFor(std::uint32_t slot, Coroutine other) {
  Entry& e = S().entries[slot];
  Entry* c = Get({other.slot_, other.generation_});
  e.kind = WaitKind::kRoutine;
  e.waited = {other.slot_, other.generation_};
  e.ownsWaited = false;
  if (c != nullptr) {
    c->waiters.push_back(TicketOf(slot));
  } else {
    e.kind = WaitKind::kNone;
    S().ready.push_back(TicketOf(slot));
  }
}

void Scheduler::ResumePhysicsStep() {
  ResumeAllWaiting(S().physicsWaiters, WaitKind::kPhysicsStep);
}

void Scheduler::ResumeFrame() {
  State& s = S();
  const std::int64_t frame = Time::frameCount();
  std::vector<Ticket> batch;
  // Swapping the queue out first lets waits begun by resumed routines, and those not yet due,
  // collect in the live queue for the next frame without being visited again in this pass.
  batch.swap(s.frameWaiters);
  for (Ticket t : batch) {
    Entry* e = Get(t);
    if (e == nullptr)
      continue;
    bool due = false;
    if (e->frame < frame) {
      switch (e->kind) {
        case WaitKind::kNextFrame:
          due = true;
          break;
        case WaitKind::kGameSeconds:
          due = Time::time() >= e->until;
          break;
        case WaitKind::kRealSeconds:
          due = Time::unscaledTime() >= e->until;
          break;
        case WaitKind::kPredicate:
          // WaitUntil passes expect as true and WaitWhile as false, so one comparison serves both.
          due = e->predicate() == e->expect;
          e = Get(t);  // the predicate may have stopped routines
          if (e == nullptr)
            continue;
          break;
        default:
          continue;  // moved on to another kind of wait
      }
    } else if (e->kind == WaitKind::kNone || e->kind == WaitKind::kRoutine ||
               e->kind == WaitKind::kPhysicsStep || e->kind == WaitKind::kEndOfFrame) {
      continue;
    }
    if (due) {
      Resume(t.slot);
    } else {
      s.frameWaiters.push_back(t);
    }
  }
  DrainReady();
}

void Scheduler::ResumeEndOfFrame() {
  ResumeAllWaiting(S().endOfFrameWaiters, WaitKind::kEndOfFrame);
}

void Scheduler::Reset() {
  State& s = S();
  // Frames are destroyed directly, not through Finish, so no waiting parent is queued.
  for (std::uint32_t slot = 0; slot < s.entries.size(); ++slot) {
    Entry& e = s.entries[slot];
    if (e.live && e.handle)
      e.handle.destroy();
  }
  s = State{};
}

}  // namespace salvo
