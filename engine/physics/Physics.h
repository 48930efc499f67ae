#pragma once
// The physics world of a run: settings, queries and the frame hooks.
//
// One step of 0.02 s (Time::fixedDeltaTime) runs in each physics step of the frame:
// colliders and kinematic bodies moved through their transforms are synced in, the world
// is stepped, dynamic poses are written back; then contact events are delivered (see
// PhysicsListener). Interpolated bodies get their drawn pose after the frame's updates.
//
// Queries see what the last step synced plus every collider added, removed or resized
// since; a transform moved since the last step is seen after SyncTransforms().
// Layer masks have bit `layer` set for each layer to hit (Layers::GetMask). Trigger
// colliders are hit unless the query asks otherwise.
#include <vector>

#include "engine/core/Layers.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace salvo {

class Collider;

enum class QueryTriggerInteraction { kCollide, kIgnore };

class Physics {
 public:
  // A fresh, empty world for a new application run, and the frame hooks that drive it.
  // Call after Application::BeginRun.
  static void Install();

  // Metres per second squared; (0, -9.81, 0) by default.
  static Vector3 gravity();
  static void SetGravity(Vector3 gravity);

  // Brings every collider and kinematic body to its transform's pose now.
  static void SyncTransforms();

  // Ray casts go at most this far, whatever distance is asked (single precision).
  static constexpr float kMaxRayDistance = 10000.f;

  // The nearest hit along the ray within maxDistance.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kMaxRayDistance,
                      unsigned layerMask = Layers::kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::kCollide);
  // Every collider the ray meets within maxDistance, nearest first (one hit each).
  static std::vector<RaycastHit> RaycastAll(
      const Ray& ray, float maxDistance = kMaxRayDistance, unsigned layerMask = Layers::kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::kCollide);
  // Colliders touching or inside the sphere / the box (half extents, world orientation).
  static std::vector<Collider*> OverlapSphere(
      Vector3 center, float radius, unsigned layerMask = Layers::kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::kCollide);
  static std::vector<Collider*> OverlapBox(
      Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity(),
      unsigned layerMask = Layers::kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::kCollide);
};

}  // namespace salvo
