#pragma once
// Paths for the spline tests.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/spline/SplineComputer.h"

namespace salvo::testing {

// A path object named "path" through `points` (local space, default normals).
inline SplineComputer* MakePath(const std::vector<Vector3>& points, bool closed = false) {
  SplineComputer* path = GameObject::Create("path")->AddComponent<SplineComputer>();
  std::vector<SplinePoint> controls;
  for (const Vector3& p : points)
    controls.push_back({p});
  path->SetPoints(std::move(controls));
  path->SetClosed(closed);
  return path;
}

// An S-bend with very uneven point spacing (0.5 m up to 30 m between points).
inline std::vector<Vector3> UnevenBend() {
  return {{0, 0, 0},    {0, 0, 0.5f}, {2, 0, 10},  {3, 1, 40},
          {-10, 2, 55}, {-12, 2, 56}, {-20, 0, 80}};
}

}  // namespace salvo::testing
