/*
 * Copies vectors and quaternions component by component, with no change of axes, scale or
 * handedness, so values pass between the two libraries unconverted.
 */
#pragma once
// Internal to engine/physics: conversions between engine math and Bullet.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace salvo::detail {

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(Vector3 position, Quaternion rotation) {
  // btTransform takes the rotation first, the reverse of this function's parameters.
  return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace salvo::detail
