#pragma once
// A half-line from an origin along a unit direction (camera rays, physics ray casts).
#include "engine/math/Vector.h"

namespace salvo {

struct Ray {
  Vector3 origin{0.f};
  Vector3 direction{0.f, 0.f, 1.f};

  Ray() = default;
  // The direction is normalised.
  Ray(Vector3 o, Vector3 d) : origin(o), direction(Vec3::Normalized(d)) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace salvo
