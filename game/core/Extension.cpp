#include "game/core/Extension.h"

#include "engine/core/Transform.h"

namespace salvo {

float Extension::InverseLerp(Vector3 a, Vector3 b, Vector3 value) {
  const Vector3 ab = b - a;
  const float lengthSquared = Vec3::SqrMagnitude(ab);
  // Dividing by zero would hand NaN to whatever the caller interpolates next.
  if (lengthSquared == 0.0f)
    return 0.0f;
  return Vec3::Dot(value - a, ab) / lengthSquared;
}

void Extension::SetWorldPosY(Transform* transform, float y) {
  Vector3 position = transform->position();
  position.y = y;
  transform->SetPosition(position);
}

void Extension::SetLocPosY(Transform* transform, float y) {
  Vector3 position = transform->localPosition();
  position.y = y;
  transform->SetLocalPosition(position);
}

}  // namespace salvo
