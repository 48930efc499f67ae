/*
 * Searches for the shortest camera distance at which a group of ships fits the picture. ShipBoxes
 * reduces each ship to one world box, Fit tries positions along one bearing, and InView judges
 * each trial by the box corners. Nothing is kept between calls, and Fit writes the shot only when
 * it returns true.
 */
#include "game/camera/StrikeFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/ships/BattleshipBase.h"
#include "game/ships/SavePiece.h"

namespace salvo {

namespace {
constexpr float kDegToRad = 3.14159265f / 180.f;
constexpr float kNear = 0.5f;
constexpr float kMaxDistance = 2000.f;

// The three low bits of i pick the side on x, y and z: i = 5 (binary 101) gives +x, -y, +z.
template <class F>
void ForCorners(const Bounds& box, F&& f) {
  for (int i = 0; i < 8; ++i)
    f(box.center + Vector3((i & 1) ? box.extents.x : -box.extents.x,
                           (i & 2) ? box.extents.y : -box.extents.y,
                           (i & 4) ? box.extents.z : -box.extents.z));
}

// The list must not be empty, because its first box seeds the result; starting from zero instead
// would pull the world origin into the box.
Bounds Union(const std::vector<Bounds>& boxes) {
  Vector3 lo = boxes.front().min(), hi = boxes.front().max();
  for (const Bounds& b : boxes) {
    lo = glm::min(lo, b.min());
    hi = glm::max(hi, b.max());
  }
  return Bounds::FromMinMax(lo, hi);
}
}  // namespace

bool StrikeFraming::InView(const std::vector<Bounds>& boxes, Vector3 position, Vector3 lookAt,
                           const Lens& lens, float fill) {
  const Quaternion toCamera = Quaternion::Inverse(Quaternion::LookRotation(lookAt - position));
  // Scaling the tangent scales the picture's half-size: 60 degrees with a fill of 0.9 gives 0.577
  // * 0.9 = 0.52 upwards, and an aspect of 9/16 makes that 0.29 sideways.
  const float tanV = std::tan(lens.fieldOfView * 0.5f * kDegToRad) * fill;
  const float tanH = tanV * lens.aspect;
  bool inside = true;
  for (const Bounds& box : boxes)
    ForCorners(box, [&](Vector3 corner) {
      const Vector3 local = toCamera * (corner - position);
      // A corner closer than kNear or behind the camera counts as outside, however well centred it
      // is.
      if (local.z < kNear || std::abs(local.x) > tanH * local.z ||
          std::abs(local.y) > tanV * local.z)
        inside = false;
    });
  return inside;
}

bool StrikeFraming::Fit(const std::vector<Bounds>& boxes, Vector3 from, bool keepHeight,
                        const Lens& lens, Shot& shot) {
  if (boxes.empty())
    return false;
  const Bounds all = Union(boxes);
  // The look meets the hulls rather than the air between masts: a quarter of the way up.
  Vector3 centre = all.center;
  centre.y = all.min().y + kLookHeight * all.size().y;
  Vector3 bearing(centre.x - from.x, 0.f, centre.z - from.z);
  // Directly above or below the centre there is no horizontal direction to normalise, so +z stands
  // in.
  bearing = glm::length(bearing) > 1e-3f ? glm::normalize(bearing) : Vector3(0.f, 0.f, 1.f);
  const float rise = std::tan(kPitch * kDegToRad);
  // d is the horizontal distance. At d = 100 the raised camera stands about 44.5 m above the look
  // point (tan 24 degrees = 0.445), so the downward angle is the same at each distance.
  const auto place = [&](float d) {
    Vector3 p = centre - bearing * d;
    p.y = keepHeight ? from.y : centre.y + d * rise;
    return p;
  };
  // Backing off only widens the view of a box ahead, so the nearest fit is found by halving.
  float lo = kMinDistance, hi = kMinDistance;
  // Tries 25, 37.5, 56.25 and so on, with lo keeping the last distance that failed. The last one
  // tried is about 1442 m, since the next step passes kMaxDistance.
  while (!InView(boxes, place(hi), centre, lens, kFill)) {
    lo = hi;
    hi *= 1.5f;
    if (hi > kMaxDistance)
      return false;
  }
  // If the minimum distance already fits, lo equals hi and there is nothing to halve. Otherwise hi
  // only takes distances that fit and lo only ones that do not, which is why the shot is placed at
  // hi and not at the midpoint.
  if (hi > lo)
    for (int i = 0; i < 24; ++i) {
      const float mid = 0.5f * (lo + hi);
      (InView(boxes, place(mid), centre, lens, kFill) ? hi : lo) = mid;
    }
  shot.position = place(hi);
  shot.lookAt = centre;
  shot.farthest = 0.f;
  for (const Bounds& box : boxes)
    ForCorners(box, [&](Vector3 corner) {
      shot.farthest = std::max(shot.farthest, glm::distance(corner, shot.position));
    });
  return true;
}

std::vector<Bounds> StrikeFraming::ShipBoxes(const std::vector<BattleshipBase*>& ships) {
  std::vector<Bounds> boxes;
  for (BattleshipBase* ship : ships) {
    if (ship == nullptr || !ship->gameObject()->activeInHierarchy())
      continue;
    std::vector<Bounds> parts;
    for (MeshRenderer* renderer : ship->GetComponentsInChildren<MeshRenderer>()) {
      // Fragments broken earlier wait far below; fallen ones lie on the seabed.
      const auto* saved = renderer->GetComponent<SavePiece>();
      const auto* body = renderer->GetComponent<Rigidbody>();
      if (renderer->enabled() && (saved == nullptr || !saved->pieceDie) &&
          (body == nullptr || !body->useGravity()))
        parts.push_back(renderer->bounds());
    }
    // Union needs at least one box. Skipped ships leave no gap, so an index in the result need not
    // match the index in `ships`.
    if (!parts.empty())
      boxes.push_back(Union(parts));
  }
  return boxes;
}

}  // namespace salvo
