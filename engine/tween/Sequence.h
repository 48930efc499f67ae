#pragma once
// A timeline of tweens and callbacks played as one tween.
//
//   Sequence::Create()
//       .Append(DOScale(badge, Vector3(1, 1, 0), 0.2f).SetEase(Ease::kOutBounce))
//       .AppendInterval(1.f)
//       .Append(DOScale(badge, 0.f, 0.3f).SetEase(Ease::kOutBounce));
//
// Each tween added belongs to the sequence from then on: it starts (reads its start
// value) when the timeline reaches it, and is killed with the sequence. Items starting at
// the same time play in the order they were added. Build the timeline before its first
// frame; options of the tweens (delay, loops) must be set before they are added, and
// they may not be speed-based or endless. A sequence has no ease of its own, and loops
// by restarting (each tween plays again from the start value it read the first time).
#include <functional>

#include "engine/tween/Tween.h"

namespace salvo {

class Sequence : public Tween {
 public:
  Sequence() = default;
  // An empty sequence; it starts playing in the next tween stage like any tween.
  static Sequence Create();

  // At the end of the timeline so far.
  Sequence& Append(Tween tween);
  // At the start time of the item added last.
  Sequence& Join(Tween tween);
  // At `seconds` from the start of the timeline (the timeline grows to fit).
  Sequence& Insert(float seconds, Tween tween);
  // Lengthens the timeline by `seconds` (a pause).
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float seconds, std::function<void()> callback);

 private:
  explicit Sequence(Tween tween) : Tween(tween) {}
};

}  // namespace salvo
