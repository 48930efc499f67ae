/*
 * Offers the general tweens that work on any value through a getter and a setter, and the calls
 * that act on many tweens at once. Each factory packs its value into four floats, fills a pool
 * slot through Custom and returns a handle to it. Nothing is read or written at that point: the
 * getter is first called when the tween starts, in a later step. Timing and killing are passed on
 * to TweenPool.
 */
#include "engine/tween/Tweens.h"

#include "engine/time/FrameLoop.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenValues.h"

namespace salvo {
namespace {

// Generic tweens carry their value as four floats; returns the new slot.
std::uint32_t Custom(TweenValue value, Object* target, int components, float duration,
                     std::function<Vector4()> get, std::function<void(const Vector4&)> set,
                     const Vector4& to) {
  const std::uint32_t slot = TweenPool::Create(value, TweenProperty::kCustom, duration);
  TweenSlot& s = TweenPool::At(slot);
  // The target serves for lifetime checks and for killing by object; the value itself goes through
  // the getter and setter alone.
  TweenPool::SetTarget(s, target);
  // Must be 1 to 4. It sets how many floats are measured for a speed-based duration.
  s.components = static_cast<std::uint8_t>(components);
  s.get = std::move(get);
  s.set = std::move(set);
  s.to = to;
  return slot;
}

std::uint32_t CustomVector(TweenValue value, Object* target, std::function<Vector3()> getter,
                           std::function<void(Vector3)> setter, Vector3 to, float duration) {
  // The fourth float is padding: zero on the way in, dropped on the way out.
  return Custom(
      value, target, 3, duration, [g = std::move(getter)] { return Vector4(g(), 0.f); },
      [f = std::move(setter)](const Vector4& v) { f(Vector3(v)); }, Vector4(to, 0.f));
}

}  // namespace

void Tweens::Install() {
  // Clears tweens left from before, ahead of the first hooked update.
  Reset();
  FrameLoop::AddHook(FrameStage::kTweens, &Tweens::Update);
}

// Tweens vanish without their onComplete or onKill being called.
void Tweens::Reset() {
  TweenPool::Reset();
}

void Tweens::Update() {
  TweenPool::Update();
}

Tween Tweens::To(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                 float end, float duration) {
  // One component, so only x is measured and handed to the setter.
  return TweenPool::HandleOf(Custom(
      TweenValue::kNumber, target, 1, duration,
      [g = std::move(getter)] { return Vector4(g(), 0.f, 0.f, 0.f); },
      [f = std::move(setter)](const Vector4& v) { f(v.x); }, Vector4(end, 0.f, 0.f, 0.f)));
}

Tween Tweens::To(Object* target, std::function<Vector3()> getter,
                 std::function<void(Vector3)> setter, Vector3 end, float duration) {
  return TweenPool::HandleOf(CustomVector(TweenValue::kNumber, target, std::move(getter),
                                          std::move(setter), end, duration));
}

Tween Tweens::To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                 Color end, float duration) {
  // Four components, so alpha is blended like the other channels and counts towards a speed-based
  // distance.
  return TweenPool::HandleOf(Custom(
      TweenValue::kNumber, target, 4, duration,
      [g = std::move(getter)] {
        const Color c = g();
        return Vector4(c.r, c.g, c.b, c.a);
      },
      [f = std::move(setter)](const Vector4& v) { f(Color(v.x, v.y, v.z, v.w)); },
      Vector4(end.r, end.g, end.b, end.a)));
}

// The getter returns the captured start. With no target, the tween does not end with an object and
// Kill by target cannot find it, though KillAll does.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  return To(
      nullptr, [from] { return from; }, std::move(onValue), to, duration);
}

Tween Tweens::Shake(Object* target, std::function<Vector3()> getter,
                    std::function<void(Vector3)> setter, float duration, Vector3 strength,
                    int vibrato, float randomness, bool fadeOut) {
  // The strength travels in the slot's end value, one factor per axis.
  const std::uint32_t slot = CustomVector(TweenValue::kShake, target, std::move(getter),
                                          std::move(setter), strength, duration);
  // Can follow creation, because the offsets are built only when the tween starts.
  TweenValues::SetShake(TweenPool::At(slot), vibrato, randomness, fadeOut);
  return TweenPool::HandleOf(slot);
}

Tween Tweens::Punch(Object* target, std::function<Vector3()> getter,
                    std::function<void(Vector3)> setter, Vector3 punch, float duration, int vibrato,
                    float elasticity) {
  // The end value holds the offset to swing towards, not a place to arrive at. With vibrato 1
  // there is a single half wave, so the elasticity has no effect.
  const std::uint32_t slot = CustomVector(TweenValue::kPunch, target, std::move(getter),
                                          std::move(setter), punch, duration);
  TweenValues::SetPunch(TweenPool::At(slot), vibrato, elasticity);
  return TweenPool::HandleOf(slot);
}

// Returns the number of top-level tweens ended; a match inside a sequence ends that whole sequence
// and counts as one.
int Tweens::Kill(const Object* target, bool complete) {
  return TweenPool::Kill(target, complete);
}

bool Tweens::IsTweening(const Object* target) {
  return TweenPool::IsTweening(target);
}

// With `complete`, each tween first jumps to its end; an endless one stops at the end of its
// current loop.
int Tweens::KillAll(bool complete) {
  return TweenPool::KillAll(complete);
}

int Tweens::activeCount() {
  return TweenPool::activeCount();
}

}  // namespace salvo
