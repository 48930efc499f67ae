/*
 * Creates tweens of transforms and of values behind getters and setters. The transform calls go
 * through OfTransform, which fills a new pool slot with target, property and end value; the caller
 * then adds what its kind of tween needs and returns a handle. Fades, fill amounts and the field
 * of view go through Tweens::To instead. The meaning of the slot's `to` and `extra` fields depends
 * on the kind, so whoever reads them must check the kind and its flags first.
 */
#include "engine/tween/Shortcuts.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenValues.h"
#include "engine/tween/Tweens.h"

namespace salvo {
namespace {

// A tween of a transform property; returns its slot.
std::uint32_t OfTransform(Transform* transform, TweenValue value, TweenProperty property,
                          const Vector4& to, float duration) {
  // No start value is read here, because a tween takes it when it starts. The slot number is
  // returned rather than a handle so that callers can still fill in further fields.
  const std::uint32_t slot = TweenPool::Create(value, property, duration);
  TweenSlot& s = TweenPool::At(slot);
  TweenPool::SetTarget(s, transform);
  // The target is held as a plain Object for killing and the destroyed check; this second pointer
  // keeps the Transform type.
  s.transform = transform;
  s.to = to;
  return slot;
}

Tween Move(Transform* t, TweenProperty property, Vector3 end, float duration) {
  return TweenPool::HandleOf(
      OfTransform(t, TweenValue::kNumber, property, Vector4(end, 0.f), duration));
}

Tween MoveAxis(Transform* t, TweenProperty property, int axis, float end, float duration) {
  Vector4 to(0.f);
  to[axis] = end;
  const std::uint32_t slot = OfTransform(t, TweenValue::kNumber, property, to, duration);
  // One bit per axis: x is 1, y is 2 and z is 4. The zeros in the other components of `to` are
  // therefore not end values.
  TweenPool::At(slot).axisMask = static_cast<std::uint8_t>(1 << axis);
  return TweenPool::HandleOf(slot);
}

Tween Rotate(Transform* t, TweenProperty property, Vector3 euler, float duration, RotateMode mode) {
  // The mode decides which numbers are interpolated. A y of 360 is no turn as a quaternion, since
  // it names the same rotation as 0, but a full turn as Euler angles.
  const TweenValue value = mode == RotateMode::kFast            ? TweenValue::kQuaternion
                           : mode == RotateMode::kFastBeyond360 ? TweenValue::kEuler
                                                                : TweenValue::kAxisAdd;
  const std::uint32_t slot = OfTransform(t, value, property, Vector4(euler, 0.f), duration);
  // With kFast, `to` holds Euler angles although the kind is kQuaternion. RotateQuaternion stores
  // x, y, z, w in the same field under the same kind, and this flag tells the two apart.
  TweenPool::At(slot).eulerTarget = mode == RotateMode::kFast;
  return TweenPool::HandleOf(slot);
}

Tween RotateQuaternion(Transform* t, TweenProperty property, Quaternion end, float duration) {
  return TweenPool::HandleOf(OfTransform(t, TweenValue::kQuaternion, property,
                                         Vector4(end.x, end.y, end.z, end.w), duration));
}

}  // namespace

Tween DOMove(Transform* transform, Vector3 end, float duration) {
  return Move(transform, TweenProperty::kPosition, end, duration);
}
Tween DOMoveX(Transform* transform, float end, float duration) {
  return MoveAxis(transform, TweenProperty::kPosition, 0, end, duration);
}
Tween DOMoveY(Transform* transform, float end, float duration) {
  return MoveAxis(transform, TweenProperty::kPosition, 1, end, duration);
}
Tween DOMoveZ(Transform* transform, float end, float duration) {
  return MoveAxis(transform, TweenProperty::kPosition, 2, end, duration);
}
Tween DOLocalMove(Transform* transform, Vector3 end, float duration) {
  return Move(transform, TweenProperty::kLocalPosition, end, duration);
}
Tween DOLocalMoveX(Transform* transform, float end, float duration) {
  return MoveAxis(transform, TweenProperty::kLocalPosition, 0, end, duration);
}
Tween DOLocalMoveY(Transform* transform, float end, float duration) {
  return MoveAxis(transform, TweenProperty::kLocalPosition, 1, end, duration);
}
Tween DOLocalMoveZ(Transform* transform, float end, float duration) {
  return MoveAxis(transform, TweenProperty::kLocalPosition, 2, end, duration);
}

Tween DOPath(Transform* transform, std::vector<Vector3> worldPoints, float duration,
             float lookAhead) {
  // An empty list becomes one point at the transform's position at the time of this call, so a
  // path has at least one point and one distance.
  if (worldPoints.empty())
    worldPoints.push_back(transform->position());
  const std::uint32_t slot =
      OfTransform(transform, TweenValue::kPath, TweenProperty::kPosition, Vector4(0.f), duration);
  TweenSlot& s = TweenPool::At(slot);
  // Negative, as by default, means the object is not turned to face along the path.
  s.extra.x = lookAhead;
  s.distances.reserve(worldPoints.size());
  float along = 0.f;
  for (std::size_t k = 0; k < worldPoints.size(); ++k) {
    if (k > 0)
      along += Vec3::Distance(worldPoints[k - 1], worldPoints[k]);
    // Running length up to each point: (0,0,0), (3,0,0), (3,4,0) give 0, 3 and 7. The last entry
    // is the whole length, and entry k belongs to point k, so both lists must keep the same size.
    s.distances.push_back(along);
  }
  // Moved only after the loop, which still reads the points.
  s.points = std::move(worldPoints);
  return TweenPool::HandleOf(slot);
}

Tween DORotate(Transform* transform, Vector3 eulerDegrees, float duration, RotateMode mode) {
  return Rotate(transform, TweenProperty::kRotation, eulerDegrees, duration, mode);
}
Tween DOLocalRotate(Transform* transform, Vector3 eulerDegrees, float duration, RotateMode mode) {
  return Rotate(transform, TweenProperty::kLocalRotation, eulerDegrees, duration, mode);
}
Tween DORotateQuaternion(Transform* transform, Quaternion end, float duration) {
  return RotateQuaternion(transform, TweenProperty::kRotation, end, duration);
}
Tween DOLocalRotateQuaternion(Transform* transform, Quaternion end, float duration) {
  return RotateQuaternion(transform, TweenProperty::kLocalRotation, end, duration);
}

Tween DOLookAt(Transform* transform, Vector3 worldPoint, float duration, Vector3 up) {
  const std::uint32_t slot =
      OfTransform(transform, TweenValue::kQuaternion, TweenProperty::kRotation,
                  Vector4(worldPoint, 0.f), duration);
  TweenSlot& s = TweenPool::At(slot);
  // Marks `to` as a world point to face, not a rotation; the up vector travels in `extra`, the
  // field DOPath uses for its look-ahead.
  s.lookAt = true;
  s.extra = Vector4(up, 0.f);
  return TweenPool::HandleOf(slot);
}

Tween DOScale(Transform* transform, Vector3 end, float duration) {
  // Scale is three plain numbers like a position, so the move helper serves for it too.
  return Move(transform, TweenProperty::kLocalScale, end, duration);
}
Tween DOScale(Transform* transform, float end, float duration) {
  return DOScale(transform, Vector3(end), duration);
}

Tween DOPunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato,
                      float elasticity) {
  const std::uint32_t slot = OfTransform(
      transform, TweenValue::kPunch, TweenProperty::kLocalPosition, Vector4(punch, 0.f), duration);
  // `to` carries the punch vector; the remaining settings must be in the slot before the handle
  // goes out.
  TweenValues::SetPunch(TweenPool::At(slot), vibrato, elasticity);
  return TweenPool::HandleOf(slot);
}

Tween DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato,
                   float elasticity) {
  const std::uint32_t slot = OfTransform(transform, TweenValue::kPunch, TweenProperty::kLocalScale,
                                         Vector4(punch, 0.f), duration);
  TweenValues::SetPunch(TweenPool::At(slot), vibrato, elasticity);
  return TweenPool::HandleOf(slot);
}

Tween DOShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato,
                      float randomness, bool fadeOut) {
  const std::uint32_t slot =
      OfTransform(transform, TweenValue::kShake, TweenProperty::kLocalPosition,
                  Vector4(strength, 0.f), duration);
  // As with a punch, `to` carries the strength for each axis, not a place to end at.
  TweenValues::SetShake(TweenPool::At(slot), vibrato, randomness, fadeOut);
  return TweenPool::HandleOf(slot);
}

Tween DOFade(Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
             float alpha, float duration) {
  // The getter is copied because both lambdas need it, while the setter has one user and is moved.
  // Each write reads the colour afresh, so a tint changed from white to red in mid-fade stays red.
  return Tweens::To(
      target, [getter] { return getter().a; },
      [getter, setter = std::move(setter)](float a) { setter(getter().WithAlpha(a)); }, alpha,
      duration);
}

Tween DOFillAmount(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                   float fill, float duration) {
  // Only the end value is clamped here: a fill of 1.5 becomes 1.
  return Tweens::To(target, std::move(getter), std::move(setter), Mathf::Clamp01(fill), duration);
}

Tween DOFieldOfView(Camera* camera, float fieldOfView, float duration) {
  // The lambdas hold a bare pointer, which is why the camera is also the target: the tween stops
  // once its target is destroyed.
  return Tweens::To(
      camera, [camera] { return camera->fieldOfView; },
      [camera](float v) { camera->fieldOfView = v; }, fieldOfView, duration);
}

}  // namespace salvo
