#pragma once
// Internal to engine/tween: the storage of every tween of the run and the code that moves
// them. Game code uses Tween, Sequence, Tweens and the shortcuts instead.
//
// Slots live in a deque so that references stay valid while callbacks create tweens; a
// slot that ended is recycled in the next update, never while a callback of it may run.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace salvo {

class Transform;

// What is interpolated, and how.
enum class TweenValue : std::uint8_t {
  kNumber,      // 1 to 4 floats (float, vector, colour), componentwise
  kQuaternion,  // slerp from the start rotation (kFast rotations, look-at)
  kEuler,       // Euler angles interpolated, then made a rotation (kFastBeyond360)
  kAxisAdd,     // turn added about a local axis step by step (kLocalAxisAdd)
  kShake,       // random offsets from the start value, back to it at the end
  kPunch,       // a damped swing towards an offset and back
  kPath,        // along straight segments through world points
  kSequence,    // a timeline of other tweens and callbacks
};

// Where the value is read from and written to.
enum class TweenProperty : std::uint8_t {
  kCustom,  // getter and setter
  kPosition,
  kLocalPosition,
  kRotation,
  kLocalRotation,
  kLocalScale,
};

// One entry of a sequence's timeline: a child tween or a callback.
struct SequenceItem {
  float start = 0.f;
  std::uint32_t child = 0xffffffffu;  // none for a callback
  std::function<void()> callback;
  bool done = false;  // reached its end in the current loop
};

struct TweenSlot {
  static constexpr std::uint32_t kNone = 0xffffffffu;
  enum class State : std::uint8_t { kFree, kAlive, kDead };

  // --- hot: read every step ---
  std::uint32_t generation = 0;
  State state = State::kFree;
  TweenValue value = TweenValue::kNumber;
  TweenProperty property = TweenProperty::kCustom;
  Ease::Type ease = Ease::kOutQuad;
  LoopType loopType = LoopType::kRestart;
  std::uint8_t components = 3;  // floats used by kNumber
  std::uint8_t axisMask = 7;    // vector components written (x 1, y 2, z 4)
  bool started = false;
  bool relative = false;
  bool speedBased = false;
  bool ignoreTimeScale = false;
  bool lookAt = false;       // kQuaternion towards the point in `to`
  bool eulerTarget = false;  // kQuaternion to the Euler angles in `to`
  int loops = 1;
  int loopIndex = 0;  // sequences: the loop being played
  float delay = 0.f;
  float duration = 0.f;   // one loop (a speed until a speed-based tween starts)
  double position = 0.0;  // seconds since creation, delay included
  float applied = 0.f;    // kAxisAdd: degrees turned so far
  std::uint32_t targetSlot = kNone;
  std::uint32_t targetGeneration = 0;
  std::uint32_t parent = kNone;
  Transform* transform = nullptr;  // the target when property is not kCustom
  Vector4 from{0.f};
  Vector4 to{0.f};
  // look-at up (then the arc of a rotation); shake and punch settings; path look-ahead
  Vector4 extra{0.f};

  // --- cold ---
  std::function<Vector4()> get;
  std::function<void(const Vector4&)> set;
  std::function<void()> onStart, onUpdate, onComplete, onKill;
  std::shared_ptr<const AnimationCurve> curve;
  std::vector<Vector3> points;   // shake offsets or path points
  std::vector<float> distances;  // path: distance from the first point to each point
  std::vector<SequenceItem> items;
  float lastStart = 0.f;  // sequences: where the last added item starts (for Join)
};

class TweenPool {
 public:
  // A fresh alive slot, listed for updates.
  static std::uint32_t Create(TweenValue value, TweenProperty property, float duration);
  static TweenSlot& At(std::uint32_t slot) { return slots_[slot]; }
  // The slot of a handle, or null when the handle is empty or its tween ended.
  static TweenSlot* Find(const Tween& tween);
  static Tween HandleOf(std::uint32_t slot) { return Tween(slot, slots_[slot].generation); }
  static std::uint32_t SlotOf(const Tween& tween) { return tween.slot_; }
  static void SetTarget(TweenSlot& slot, const Object* target);
  // Puts a tween into a sequence: it leaves the top-level update list.
  static void Nest(std::uint32_t child, std::uint32_t sequence);

  // Moves a tween to `time` seconds since it was created (delay included).
  static void Advance(std::uint32_t slot, double time);
  // Ends a tween (and the tweens of its sequence), first jumping to the end if `complete`.
  static void Kill(std::uint32_t slot, bool complete);
  // The outermost sequence holding a tween (the tween itself when top-level).
  static std::uint32_t Root(std::uint32_t slot);
  // Seconds from creation to the end of the last loop (one loop when endless).
  static float FullDuration(const TweenSlot& slot);

  static void Update();
  static void Reset();
  static int Kill(const Object* target, bool complete);
  static bool IsTweening(const Object* target);
  static int KillAll(bool complete);
  static int activeCount();

 private:
  static void AdvanceSequence(std::uint32_t slot, double time);
  static void KillNow(std::uint32_t slot);
  // Drops ended tweens from the update list and recycles their slots.
  static void Collect();
  static void FinishStep(std::uint32_t slot, bool done);
  static void PlayItems(std::uint32_t slot, float local);
  static bool TargetAlive(const TweenSlot& s);
  static bool TargetIs(const TweenSlot& s, const Object* target);

  static inline std::deque<TweenSlot> slots_;
  static inline std::vector<std::uint32_t> free_;
  static inline std::vector<std::uint32_t> active_;  // top-level tweens, creation order
  static inline std::vector<std::uint32_t> dead_;    // ended, waiting to be recycled
  static inline bool listChanged_ = false;           // something ended or was nested since Collect
  // Never reset, so a handle kept from an earlier run cannot name a new tween.
  static inline std::uint32_t nextGeneration_ = 0;
};

}  // namespace salvo
