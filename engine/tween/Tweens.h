#pragma once
// The tweens of the application run: the frame's tween stage, tweens of any value through
// a getter and a setter, and kills by target.
//
//   Tweens::To(image, [image] { return image->fillAmount; },
//              [image](float v) { image->fillAmount = v; }, 0.5f, 0.4f);
//   Tweens::Kill(transform, /*complete=*/true);
//
// The target given to To, Shake and Punch is the object the value belongs to (a
// component, a transform): the tween stops, without another write, once that object is
// destroyed, and Kill(target) finds it. Pass null for a value that belongs to no object.
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace salvo {

class Object;

class Tweens {
 public:
  // Starts the tween stage for a run: drops every tween and adds the frame hook.
  static void Install();
  // Drops every tween without callbacks (a fresh run).
  static void Reset();
  // One step of every tween, by the frame's game time (or real time for tweens that
  // ignore the time scale). Called by the hook in FrameStage::kTweens.
  static void Update();

  static Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                  float end, float duration);
  static Tween To(Object* target, std::function<Vector3()> getter,
                  std::function<void(Vector3)> setter, Vector3 end, float duration);
  static Tween To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                  Color end, float duration);
  // A number from `from` to `to`, handed to onValue at every step (no object of its own).
  static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

  // Random offsets from the start value that die back to it: `strength` is the largest
  // offset per axis, `vibrato` offsets a second, each turned up to `randomness` degrees
  // (0..180) from the reverse of the one before, shrinking over time with fadeOut.
  static Tween Shake(Object* target, std::function<Vector3()> getter,
                     std::function<void(Vector3)> setter, float duration, Vector3 strength,
                     int vibrato = 10, float randomness = 90.f, bool fadeOut = true);
  // A swing towards start + punch and back, `vibrato` half waves dying out over the
  // duration; `elasticity` (0..1) is how far the swings reach past the start.
  static Tween Punch(Object* target, std::function<Vector3()> getter,
                     std::function<void(Vector3)> setter, Vector3 punch, float duration,
                     int vibrato = 10, float elasticity = 1.f);

  // Kills every tween of `target` (and each sequence holding one), completing them first
  // when asked. Returns how many top-level tweens ended.
  static int Kill(const Object* target, bool complete = false);
  static bool IsTweening(const Object* target);
  static int KillAll(bool complete = false);
  // Top-level tweens and sequences alive.
  static int activeCount();
};

}  // namespace salvo
