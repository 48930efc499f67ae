#pragma once
// Tweens of engine objects, named as the game calls them (DOMove, DOLocalRotate, ...).
// Each returns the new tween (see Tween.h for options), whose target is the object given:
// Tweens::Kill(transform) stops them, and they stop by themselves once it is destroyed.
// Durations are seconds (or a speed, with SetSpeedBased); angles are degrees.
//
// Colours, alphas and fill amounts of components that live in other modules (renderers,
// images, materials) are tweened through DOFade, DOFillAmount or Tweens::To, given the
// owning component as target and a getter and setter of the value.
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace salvo {

class Camera;
class Object;
class Transform;

// --- moves (world and local; one axis leaves the others free to change meanwhile) ---
Tween DOMove(Transform* transform, Vector3 end, float duration);
Tween DOMoveX(Transform* transform, float end, float duration);
Tween DOMoveY(Transform* transform, float end, float duration);
Tween DOMoveZ(Transform* transform, float end, float duration);
Tween DOLocalMove(Transform* transform, Vector3 end, float duration);
Tween DOLocalMoveX(Transform* transform, float end, float duration);
Tween DOLocalMoveY(Transform* transform, float end, float duration);
Tween DOLocalMoveZ(Transform* transform, float end, float duration);
// Along straight segments through world points (the first is usually where the object
// is); the eased fraction of the time is the fraction of the length travelled. With
// lookAhead >= 0 the object faces the point that far ahead along the path (a fraction of
// its length, typical 0.001..0.05).
Tween DOPath(Transform* transform, std::vector<Vector3> worldPoints, float duration,
             float lookAhead = -1.f);

// --- rotations ---
// To Euler angles (degrees); see RotateMode for how the turn is taken.
Tween DORotate(Transform* transform, Vector3 eulerDegrees, float duration,
               RotateMode mode = RotateMode::kFast);
Tween DOLocalRotate(Transform* transform, Vector3 eulerDegrees, float duration,
                    RotateMode mode = RotateMode::kFast);
Tween DORotateQuaternion(Transform* transform, Quaternion end, float duration);
Tween DOLocalRotateQuaternion(Transform* transform, Quaternion end, float duration);
// Turns the forward axis towards a world point (where it is when the tween starts).
Tween DOLookAt(Transform* transform, Vector3 worldPoint, float duration,
               Vector3 up = Vector3(0.f, 1.f, 0.f));

// --- scale ---
Tween DOScale(Transform* transform, Vector3 end, float duration);
Tween DOScale(Transform* transform, float end, float duration);

// --- punch and shake (local position or scale; see Tweens::Punch and Tweens::Shake) ---
Tween DOPunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.f);
Tween DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.f);
Tween DOShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90.f, bool fadeOut = true);

// --- values of other components ---
// The alpha of a colour; the other channels are left as they are at each step.
Tween DOFade(Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
             float alpha, float duration);
// A fill amount (end clamped to 0..1).
Tween DOFillAmount(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                   float fill, float duration);
// The camera's vertical field of view, degrees.
Tween DOFieldOfView(Camera* camera, float fieldOfView, float duration);

}  // namespace salvo
