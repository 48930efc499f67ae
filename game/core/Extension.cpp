/*
 * Stateless helpers that wrap small vector, transform, sprite and object operations used in
 * several places.
 */
#include "game/core/Extension.h"

#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"

namespace salvo {

float Extension::InverseLerp(Vector3 a, Vector3 b, Vector3 value) {
  const Vector3 ab = b - a;
  const float lengthSquared = Vec3::SqrMagnitude(ab);
  // Dividing by zero would hand NaN to whatever the caller interpolates next.
  if (lengthSquared == 0.0f)
    return 0.0f;
  // Projects value onto the segment: with a at the origin, b at (10, 0, 0) and value (5, 3, 0),
  // the dot product 50 over 100 gives 0.5, and the sideways 3 has no effect.
  return Vec3::Dot(value - a, ab) / lengthSquared;
}

void Extension::InitializeForFill(SpriteRenderer* sprite) {
  SetFillAmount(sprite, 0.0f);
}

void Extension::SetFillAmount(SpriteRenderer* sprite, float fill) {
  sprite->material.fill = std::clamp(fill, 0.0f, 1.0f);
}

Vector3 Extension::GetRandomPointInsideCollider(const BoxCollider* box) {
  const Vector3 half = box->size() * 0.5f;
  // Each axis is drawn in the box's own space and converted afterwards, so the point stays inside
  // a rotated or scaled box too.
  const Vector3 local(Random::Range(-half.x, half.x), Random::Range(-half.y, half.y),
                      Random::Range(-half.z, half.z));
  return box->transform()->TransformPoint(local + box->center());
}

void Extension::SetWorldPosY(Transform* transform, float y) {
  Vector3 position = transform->position();
  position.y = y;
  transform->SetPosition(position);
}

void Extension::SetActive(const Ref<GameObject>& object, bool active) {
  if (object)
    object->SetActive(active);
}

void Extension::SetLocPosY(Transform* transform, float y) {
  Vector3 position = transform->localPosition();
  position.y = y;
  transform->SetLocalPosition(position);
}

}  // namespace salvo
